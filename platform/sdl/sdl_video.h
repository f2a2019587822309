// SdlVideo: the game's full-screen window and its presenter. The 800 x 600 back buffer goes to
// a streaming texture each frame and is drawn scaled to fit the screen, aspect kept, with black
// bars around it.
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
  // PlatformError naming what could not be made.
  void Open(const char* title, int width, int height);
  void Show();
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
};

// Where a picture of width x height goes on a screen of screenWidth x screenHeight: as large as
// fits with its aspect kept, centred.
SDL_Rect FitRect(int width, int height, int screenWidth, int screenHeight);
