// SdlVideo: the game's window, full screen on the desktop or a resizable window, and its
// presenter. The 800 x 600 back buffer is shown scaled to fit the window, aspect kept, with black
// bars around it: through SDL's accelerated renderer where there is a GPU, through our own
// scaler into the window's surface where SDL's renderer would be a software one
// (present_path.h).
#pragma once

#include <SDL.h>

#include <cstdint>
#include <memory>

#include "hosts/sdl/present_stats.h"
#include "hosts/sdl/window_size.h"
#include "services/presenter.h"

class SdlVideo {
 public:
  SdlVideo();
  ~SdlVideo();
  SdlVideo(const SdlVideo&) = delete;
  SdlVideo& operator=(const SdlVideo&) = delete;

  // Starts SDL's video, once; a failure, or no display to show on, throws PlatformError.
  void Start();
  // Starts the video if need be and creates the window (hidden) and its presenter; a failure
  // throws PlatformError naming what could not be made. Out of full screen the window is the
  // largest whole multiple of width x height that fits the desktop's work area with its frame,
  // or on a smaller desktop the largest size of that shape that fits (window_size.h).
  void Open(const char* title, int width, int height, bool fullscreen);
  void Show();
  // Switches between full screen and the window at its starting size, placed as at the start.
  void SetFullscreen(bool fullscreen);
  bool Fullscreen() const { return Fullscreen_; }
  // The window's icon: size x size pixels 0xAARRGGBB.
  void SetIcon(const uint32_t* pixels, int size);
  // Makes the back buffer ready to show with the Present that follows (see Presenter::Prepare).
  void Prepare(const uint32_t* pixels, int width, int height);
  // Shows the back buffer; on the GPU path with vsync this waits for the retrace.
  void Present(const uint32_t* pixels, int width, int height);
  // The presenter chosen when the window was made; the event pump tells it what the window
  // went through.
  Presenter& ChosenPresenter() { return *Presenter_; }

  SDL_Window* Window() const { return Window_; }

 private:
  // The GPU presenter where the renderer is accelerated, the CPU one otherwise or when forced.
  std::unique_ptr<Presenter> MakePresenter(int width, int height);
  // The usable part of the window's display (of the first before there is a window).
  PixelRect WorkArea() const;
  // What the window manager's frame adds around the window (nothing where it is not known).
  FrameBorders WindowFrame();
  // Sizes and places the window out of full screen, its frame as the window manager draws it.
  void PlaceWindowed();

  bool VideoStarted_ = false;
  SDL_Window* Window_ = nullptr;
  std::unique_ptr<Presenter> Presenter_;
  PresentStats Stats_;
  bool Fullscreen_ = true;
  int PictureWidth_ = 0;
  int PictureHeight_ = 0;
};
