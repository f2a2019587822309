// The window, renderer and streaming texture, and showing one frame.
#include "platform/sdl/sdl_video.h"

#include <cmath>
#include <cstring>
#include <string>

#include "platform/errors.h"
#include "platform/sdl/window_size.h"

namespace {
[[noreturn]] void Fail(const char* what) {
  throw PlatformError(std::string(what) + ": " + SDL_GetError());
}
}  // namespace

SDL_Rect FitRect(int width, int height, int screenWidth, int screenHeight) {
  const double scale = std::fmin(static_cast<double>(screenWidth) / width,
                                 static_cast<double>(screenHeight) / height);
  const int w = static_cast<int>(std::lround(width * scale));
  const int h = static_cast<int>(std::lround(height * scale));
  return SDL_Rect{(screenWidth - w) / 2, (screenHeight - h) / 2, w, h};
}

SdlVideo::~SdlVideo() {
  if (Texture_) SDL_DestroyTexture(Texture_);
  if (Renderer_) SDL_DestroyRenderer(Renderer_);
  if (Window_) SDL_DestroyWindow(Window_);
  if (VideoStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void SdlVideo::Open(const char* title, int width, int height, bool fullscreen) {
  // The upscale of the 800 x 600 picture is filtered, not blocky.
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
  // The mouse is read raw, one unit of motion per world unit, whatever the screen's scale.
  SDL_SetHint(SDL_HINT_MOUSE_RELATIVE_SCALING, "0");

  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) Fail("cannot start the display");
  VideoStarted_ = true;
  // Without a display SDL falls back to drawing off screen, where nobody could see or play.
  const char* driver = SDL_GetCurrentVideoDriver();
  if (driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0) &&
      !SDL_getenv("SDL_VIDEODRIVER")) {
    throw PlatformError("cannot open the window: no display to show it on");
  }

  SDL_Rect workArea{0, 0, 0, 0};
  if (SDL_GetDisplayUsableBounds(0, &workArea) != 0) workArea = SDL_Rect{0, 0, 0, 0};
  const PixelSize windowed = WindowedSize({width, height}, {workArea.w, workArea.h});
  WindowedWidth_ = windowed.Width;
  WindowedHeight_ = windowed.Height;
  Fullscreen_ = fullscreen;
  const Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_HIDDEN |
                       (fullscreen ? static_cast<Uint32>(SDL_WINDOW_FULLSCREEN_DESKTOP) : 0u);
  Window_ = SDL_CreateWindow(title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, windowed.Width,
                             windowed.Height, flags);
  if (!Window_) Fail("cannot open the window");

  // Vsync where the renderer offers it; the frame pacer holds the rate where it does not.
  Renderer_ = SDL_CreateRenderer(Window_, -1, SDL_RENDERER_PRESENTVSYNC);
  if (!Renderer_) Renderer_ = SDL_CreateRenderer(Window_, -1, 0);
  if (!Renderer_) Fail("cannot create the renderer");

  Texture_ = SDL_CreateTexture(Renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                               width, height);
  if (!Texture_) Fail("cannot create the screen texture");
  // The back buffer's alpha is not a transparency of the screen: the picture replaces it.
  if (SDL_SetTextureBlendMode(Texture_, SDL_BLENDMODE_NONE) != 0) {
    Fail("cannot set up the screen texture");
  }
  Width_ = width;
  Height_ = height;
}

void SdlVideo::Show() {
  SDL_ShowWindow(Window_);
  SDL_RaiseWindow(Window_);
}

void SdlVideo::SetFullscreen(bool fullscreen) {
  if (fullscreen == Fullscreen_) return;
  if (SDL_SetWindowFullscreen(
          Window_, fullscreen ? static_cast<Uint32>(SDL_WINDOW_FULLSCREEN_DESKTOP) : 0u) != 0) {
    Fail(fullscreen ? "cannot switch to full screen" : "cannot leave full screen");
  }
  Fullscreen_ = fullscreen;
  if (!fullscreen) {
    // A window first opened full screen would come back at whatever size SDL made up for it.
    SDL_SetWindowSize(Window_, WindowedWidth_, WindowedHeight_);
    SDL_SetWindowPosition(Window_, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
  }
}

void SdlVideo::SetIcon(const uint32_t* pixels, int size) {
  SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint32_t*>(pixels), size, size,
                                                         32, size * 4, SDL_PIXELFORMAT_ARGB8888);
  // A window without its icon is still a window to play in.
  if (!icon) return;
  SDL_SetWindowIcon(Window_, icon);
  SDL_FreeSurface(icon);
}

void SdlVideo::Present(const uint32_t* pixels, int width, int height) {
  if (pixels && width == Width_ && height == Height_) {
    if (SDL_UpdateTexture(Texture_, nullptr, pixels, width * 4) != 0) {
      Fail("cannot upload the frame");
    }
  }
  int screenWidth = 0, screenHeight = 0;
  if (SDL_GetRendererOutputSize(Renderer_, &screenWidth, &screenHeight) != 0) {
    Fail("cannot read the screen size");
  }
  const SDL_Rect target = FitRect(Width_, Height_, screenWidth, screenHeight);
  if (SDL_SetRenderDrawColor(Renderer_, 0, 0, 0, 255) != 0 || SDL_RenderClear(Renderer_) != 0 ||
      SDL_RenderCopy(Renderer_, Texture_, nullptr, &target) != 0) {
    Fail("cannot draw the frame");
  }
  SDL_RenderPresent(Renderer_);
}
