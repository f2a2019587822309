// SdlCpuPresenter: shows the back buffer without SDL's renderer. Our scaler writes the picture
// straight into the window's surface (shared memory on X11), and only what changed since the
// last picture: the parts that differ are scaled again and only they are sent to the window
// system, which then copies only them too. When the surface is new, or the event pump tells of a
// resize or an exposure, the whole picture and the black bars around it are written and sent
// once. The first surface is cleared while the first frame is made.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <future>
#include <vector>

#include "platform/scale/partial_scaler.h"
#include "platform/scale/picture_scaler.h"
#include "services/presenter.h"

class SdlCpuPresenter : public Presenter {
 public:
  explicit SdlCpuPresenter(SDL_Window* window);
  ~SdlCpuPresenter() override;
  SdlCpuPresenter(const SdlCpuPresenter&) = delete;
  SdlCpuPresenter& operator=(const SdlCpuPresenter&) = delete;

  // Makes the window's surface and clears it to black on a thread of its own while the first
  // frame is made, so that the frame finds the surface's memory ready and its bars painted.
  // Nothing may change the window until the clearing is done: BeforeWindowChange and Present
  // wait for it.
  void WindowShown() override;
  void BeforeWindowChange() override;
  void WindowDamaged() override {
    Repaint_ = true;
    Prepared_ = false;
  }
  // Scales what changed into the window's surface; Present then only sends it to the window.
  void Prepare(const uint32_t* pixels, int width, int height) override;
  void Present(const uint32_t* pixels, int width, int height) override;

 private:
  void PrepareSurface();
  void SurfaceReady();
  // Plans the picture for the surface's size and paints the bars.
  void TakeSurface(SDL_Surface* surface, int width, int height);
  // Paints the black bars around the picture (the whole surface when there is no picture).
  void PaintBars(SDL_Surface* surface, bool noPicture) const;

  SDL_Window* Window_;
  std::vector<std::future<void>> Clearing_;
  SDL_Surface* Cleared_ = nullptr;  // the surface PrepareSurface cleared, until the first frame
  SDL_Surface* Surface_ = nullptr;
  int SurfaceWidth_ = 0;
  int SurfaceHeight_ = 0;
  int PictureWidth_ = 0;
  int PictureHeight_ = 0;
  // Set when the window was resized, exposed or shown, or the surface is new: the whole surface
  // goes out again.
  bool Repaint_ = true;
  // The surface holds the picture Present is to send (the whole surface while Repaint_), and
  // nothing happened to the window since it was written.
  bool Prepared_ = false;
  // The surface's pixels are the back buffer's own layout (XRGB or ARGB 8888); otherwise the
  // picture is scaled here first and converted into the surface.
  bool Direct_ = true;
  std::vector<uint32_t> Converted_;
  PictureRect Target_;
  PartialScaler Scaler_;
  std::vector<SDL_Rect> Sent_;  // the window's rectangles that this frame changed
};
