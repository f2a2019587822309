// SdlVideo: the game's window, full screen on the desktop or a resizable window, and its
// presenter. The 800 x 600 back buffer is shown scaled to fit the window, aspect kept, with black
// bars around it: through SDL's accelerated renderer where there is a GPU, through our own
// scaler into the window's surface where SDL's renderer would be a software one
// (present_path.h).
#pragma once

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <optional>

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
  // or on a smaller desktop the largest size of that shape that fits, unless the player's size
  // from last time still fits (window_size.h); the player can make it no smaller than the
  // picture at half size.
  void Open(const char* title, int width, int height, bool fullscreen);
  void Show();
  // Before Open: the window's inside as the player left it last time (0 x 0: none).
  void SetWindowedSize(PixelSize size) { Wanted_ = size; }
  // The window's inside out of full screen, once the player has given it a size of their own
  // (resized it, then perhaps gone full screen); nothing while it has the size the game gave it,
  // or is maximised.
  std::optional<PixelSize> PlayerWindowedSize();
  // Switches between full screen and the window at the size it had, placed as at the start.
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
  // Takes a size the player gave the window out of full screen as the one to keep.
  void NotePlayersSize();

  bool VideoStarted_ = false;
  SDL_Window* Window_ = nullptr;
  std::unique_ptr<Presenter> Presenter_;
  PresentStats Stats_;
  bool Fullscreen_ = true;
  int PictureWidth_ = 0;
  int PictureHeight_ = 0;
  PixelSize Wanted_;          // the player's size for the window, from last time or from this run
  PixelSize Placed_;          // the size the game last gave the window
  bool PlayersSize_ = false;  // Wanted_ was made in this run
};
