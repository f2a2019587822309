// SdlVideo: the game's window, full screen on the desktop or a resizable window, and its
// presenter. The 800 x 600 back buffer goes to a streaming texture each frame and is drawn scaled
// to fit the window, aspect kept, with black bars around it.
#pragma once

#include <SDL.h>

#include <cstdint>

class SdlVideo {
 public:
  SdlVideo() = default;
  ~SdlVideo();
  SdlVideo(const SdlVideo&) = delete;
  SdlVideo& operator=(const SdlVideo&) = delete;

  // Starts SDL's video and creates the window (hidden), renderer and texture; a failure throws
  // PlatformError naming what could not be made. Out of full screen the window is the largest
  // whole multiple of width x height that fits the desktop's work area.
  void Open(const char* title, int width, int height, bool fullscreen);
  void Show();
  // Switches between full screen and the window at its starting size, centred.
  void SetFullscreen(bool fullscreen);
  bool Fullscreen() const { return Fullscreen_; }
  // The window's icon: size x size pixels 0xAARRGGBB.
  void SetIcon(const uint32_t* pixels, int size);
  // Uploads the back buffer and shows it; with vsync this waits for the retrace.
  void Present(const uint32_t* pixels, int width, int height);

  SDL_Window* Window() const { return Window_; }

 private:
  bool VideoStarted_ = false;
  SDL_Window* Window_ = nullptr;
  SDL_Renderer* Renderer_ = nullptr;
  SDL_Texture* Texture_ = nullptr;
  int Width_ = 0;
  int Height_ = 0;
  bool Fullscreen_ = true;
  int WindowedWidth_ = 0;
  int WindowedHeight_ = 0;
};

// Where a picture of width x height goes on a screen of screenWidth x screenHeight: as large as
// fits with its aspect kept, centred.
SDL_Rect FitRect(int width, int height, int screenWidth, int screenHeight);
