// The window, and the choice of the path its frames take to the screen.
#include "hosts/sdl/sdl_video.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "hosts/sdl/present_path.h"
#include "hosts/sdl/sdl_cpu_presenter.h"
#include "hosts/sdl/sdl_gpu_presenter.h"
#include "hosts/sdl/window_size.h"
#include "hosts/sdl/without_compose_table.h"
#include "platform/errors.h"

namespace {
[[noreturn]] void Fail(const char* what) {
  throw PlatformError(std::string(what) + ": " + SDL_GetError());
}

bool StatsWanted() {
  const char* value = SDL_getenv("STARVOLLEY_PRESENT_STATS");
  return value && std::strcmp(value, "1") == 0;
}
}  // namespace

SdlVideo::SdlVideo() : Stats_(StatsWanted(), stderr) {}

SdlVideo::~SdlVideo() {
  Presenter_.reset();
  if (Window_) SDL_DestroyWindow(Window_);
  if (VideoStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void SdlVideo::Start() {
  if (!VideoStarted_) {
    // The mouse is read raw, one unit of motion per world unit, whatever the screen's scale.
    SDL_SetHint(SDL_HINT_MOUSE_RELATIVE_SCALING, "0");
    // The window's surface is X11's shared memory, not a texture of a GL renderer that would
    // run on the same software rasteriser the CPU path is there to avoid.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    // The input method that SDL opens on X11 reads its compose table here, or never.
    int started = 0;
    {
      const WithoutComposeTable noCompose;
      started = SDL_InitSubSystem(SDL_INIT_VIDEO);
    }
    if (started != 0) Fail("cannot start the display");
    VideoStarted_ = true;
  }
  // Without a display SDL falls back to drawing off screen, where nobody could see or play.
  const char* driver = SDL_GetCurrentVideoDriver();
  if (driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0) &&
      !SDL_getenv("SDL_VIDEODRIVER")) {
    throw PlatformError("cannot open the window: no display to show it on");
  }
}

void SdlVideo::Open(const char* title, int width, int height, bool fullscreen) {
  Start();

  PictureWidth_ = width;
  PictureHeight_ = height;
  // The frame is not known before the window manager has the window: placed as if it had
  // none, and placed again once it is shown.
  const PixelRect windowed = PlaceWindow({width, height}, WorkArea(), FrameBorders{}, Wanted_);
  Fullscreen_ = fullscreen;
  const Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_HIDDEN |
                       (fullscreen ? static_cast<Uint32>(SDL_WINDOW_FULLSCREEN_DESKTOP) : 0u);
  Window_ = SDL_CreateWindow(title, windowed.X, windowed.Y, windowed.Width, windowed.Height, flags);
  if (!Window_) Fail("cannot open the window");
  Placed_ = {windowed.Width, windowed.Height};
  // A window too small to see the picture in is no use to anyone.
  const PixelSize smallest = SmallestWindow({width, height}, WorkArea(), FrameBorders{});
  SDL_SetWindowMinimumSize(Window_, smallest.Width, smallest.Height);

  Presenter_ = MakePresenter(width, height);
}

std::unique_ptr<Presenter> SdlVideo::MakePresenter(int width, int height) {
  const std::optional<PresentPath> forced = ForcedPresentPath(SDL_getenv("STARVOLLEY_PRESENT"));
  const char* why = "forced by STARVOLLEY_PRESENT";
  std::unique_ptr<SdlGpuPresenter> gpu;
  if (forced != PresentPath::Cpu) {
    if (!forced && !DisplayMayHaveGpu(Window_)) {
      why = "the display offers no accelerated GL";
    } else {
      try {
        gpu = std::make_unique<SdlGpuPresenter>(Window_, width, height);
      } catch (const PlatformError&) {
        // A driver that offers GL and then fails to make a renderer still leaves the window's
        // surface to draw into, unless the player asked for the renderer.
        if (forced) throw;
        why = "no renderer could be made";
      }
    }
  }
  if (gpu && !forced) {
    if (RendererIsSoftware(gpu->Renderer())) {
      why = "the renderer draws in software";
      gpu.reset();
    } else {
      why = "the renderer is accelerated";
    }
  }
  Stats_.PathChosen(gpu ? "gpu" : "cpu", why);
  if (gpu) return gpu;
  return std::make_unique<SdlCpuPresenter>(Window_);
}

PixelRect SdlVideo::WorkArea() const {
  SDL_Rect area{0, 0, 0, 0};
  const int display = Window_ ? std::max(0, SDL_GetWindowDisplayIndex(Window_)) : 0;
  if (SDL_GetDisplayUsableBounds(display, &area) != 0) area = SDL_Rect{0, 0, 0, 0};
  return {area.x, area.y, area.w, area.h};
}

FrameBorders SdlVideo::WindowFrame() {
  // X11's window manager tells the frame in a property a moment after the window is mapped,
  // and SDL reads it as the events are pumped: a few milliseconds' wait, bounded for a window
  // manager that draws no frame. Where the frame cannot be known (Wayland) nothing is waited for.
  FrameBorders frame;
  for (int tries = 0; tries < 20; ++tries) {
    SDL_PumpEvents();
    if (SDL_GetWindowBordersSize(Window_, &frame.Top, &frame.Left, &frame.Bottom, &frame.Right) !=
        0) {
      return FrameBorders{};
    }
    if (frame.Top > 0 || frame.Left > 0 || frame.Bottom > 0 || frame.Right > 0) return frame;
    SDL_Delay(5);
  }
  return FrameBorders{};
}

void SdlVideo::PlaceWindowed() {
  const FrameBorders frame = WindowFrame();
  const PixelRect placed = PlaceWindow({PictureWidth_, PictureHeight_}, WorkArea(), frame, Wanted_);
  int w = 0;
  int h = 0;
  SDL_GetWindowSize(Window_, &w, &h);
  if (w != placed.Width || h != placed.Height)
    SDL_SetWindowSize(Window_, placed.Width, placed.Height);
  SDL_SetWindowPosition(Window_, placed.X, placed.Y);
  Placed_ = {placed.Width, placed.Height};
}

void SdlVideo::NotePlayersSize() {
  if (!Window_ || Fullscreen_ ||
      (SDL_GetWindowFlags(Window_) & (SDL_WINDOW_MAXIMIZED | SDL_WINDOW_MINIMIZED)) != 0) {
    return;
  }
  PixelSize now;
  SDL_GetWindowSize(Window_, &now.Width, &now.Height);
  if (now == Placed_ || now.Width <= 0 || now.Height <= 0) return;
  Wanted_ = now;
  Placed_ = now;
  PlayersSize_ = true;
}

std::optional<PixelSize> SdlVideo::PlayerWindowedSize() {
  NotePlayersSize();
  if (!PlayersSize_) return std::nullopt;
  return Wanted_;
}

void SdlVideo::Show() {
  SDL_ShowWindow(Window_);
  SDL_RaiseWindow(Window_);
  // Now that the window manager has framed it, the frame too must fit the desktop.
  if (!Fullscreen_) PlaceWindowed();
  Presenter_->WindowShown();
}

void SdlVideo::SetFullscreen(bool fullscreen) {
  if (fullscreen == Fullscreen_) return;
  // The window's size as the player left it is the one it comes back at.
  NotePlayersSize();
  Presenter_->BeforeWindowChange();
  if (SDL_SetWindowFullscreen(
          Window_, fullscreen ? static_cast<Uint32>(SDL_WINDOW_FULLSCREEN_DESKTOP) : 0u) != 0) {
    Fail(fullscreen ? "cannot switch to full screen" : "cannot leave full screen");
  }
  Fullscreen_ = fullscreen;
  if (!fullscreen) {
    // A window first opened full screen would come back at whatever size SDL made up for it.
    PlaceWindowed();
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

void SdlVideo::Prepare(const uint32_t* pixels, int width, int height) {
  Presenter_->Prepare(pixels, width, height);
}

void SdlVideo::Present(const uint32_t* pixels, int width, int height) {
  Presenter_->Present(pixels, width, height);
  Stats_.FrameShown();
}
