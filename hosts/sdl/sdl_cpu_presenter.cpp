// The CPU present path: the window's surface, our scaler and updates of what changed.
#include "hosts/sdl/sdl_cpu_presenter.h"

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <string>

#include "platform/errors.h"

namespace {
// A new surface is cleared in this many parts at once, each a whole number of pages.
constexpr size_t kClearingParts = 4;

[[noreturn]] void Fail(const char* what) {
  throw PlatformError(std::string(what) + ": " + SDL_GetError());
}

bool SameLayoutAsBackBuffer(const SDL_Surface* surface) {
  const Uint32 format = surface->format->format;
  return format == SDL_PIXELFORMAT_RGB888 || format == SDL_PIXELFORMAT_ARGB8888;
}
}  // namespace

SdlCpuPresenter::SdlCpuPresenter(SDL_Window* window) : Window_(window) {}

SdlCpuPresenter::~SdlCpuPresenter() {
  SurfaceReady();
}

void SdlCpuPresenter::WindowShown() {
  // The window has its size now. SDL takes in the resize that going full screen sends (and
  // drops the surface it had) as it gathers the window's events; they stay queued for the
  // event pump, which tells us of them. The surface made then is the one to clear.
  SDL_PumpEvents();
  PrepareSurface();
}

void SdlCpuPresenter::BeforeWindowChange() {
  SurfaceReady();
  // The surface may go with the change: what was written into it is written again.
  Prepared_ = false;
}

void SdlCpuPresenter::PrepareSurface() {
  SDL_Surface* surface = SDL_GetWindowSurface(Window_);
  // Without a surface yet, or where black is not all zero bits, the first frame does it all.
  if (!surface || SDL_MUSTLOCK(surface) || SDL_MapRGB(surface->format, 0, 0, 0) != 0) return;
  Cleared_ = surface;
  auto* pixels = static_cast<uint8_t*>(surface->pixels);
  const size_t bytes = static_cast<size_t>(surface->pitch) * static_cast<size_t>(surface->h);
  // A new surface's pages are all still to be mapped, which is most of the cost of clearing
  // it: the pages are asked for in one call for each part, the parts side by side.
  const auto page = static_cast<size_t>(sysconf(_SC_PAGESIZE));
  const size_t part = (bytes / kClearingParts + page - 1) / page * page;
  // Asking for pages holds the process's memory map, which starting a thread must change: the
  // parts begin together once every thread is started, so that the game's thread does not wait.
  std::promise<void> started;
  const std::shared_future<void> go = started.get_future().share();
  struct StartAll {
    std::promise<void>& Started;
    ~StartAll() { Started.set_value(); }
  } startAll{started};
  for (size_t start = 0; start < bytes; start += part) {
    const size_t length = std::min(part, bytes - start);
    Clearing_.push_back(std::async(std::launch::async, [at = pixels + start, length, go] {
      go.wait();
      // Where the kernel cannot map them ahead, the clearing maps them page by page.
      (void)madvise(at, length, MADV_POPULATE_WRITE);
      std::memset(at, 0, length);
    }));
  }
}

void SdlCpuPresenter::SurfaceReady() {
  for (std::future<void>& part : Clearing_) part.get();
  Clearing_.clear();
}

void SdlCpuPresenter::TakeSurface(SDL_Surface* surface, int width, int height) {
  Surface_ = surface;
  SurfaceWidth_ = surface->w;
  SurfaceHeight_ = surface->h;
  PictureWidth_ = width;
  PictureHeight_ = height;
  Target_ = FitPicture(width, height, surface->w, surface->h);
  Scaler_.Plan(width, height, Target_.Width, Target_.Height);
  Direct_ = SameLayoutAsBackBuffer(surface);
  if (Direct_) {
    Converted_.clear();
    Converted_.shrink_to_fit();
  } else {
    Converted_.assign(static_cast<size_t>(Target_.Width) * static_cast<size_t>(Target_.Height), 0u);
  }
}

void SdlCpuPresenter::PaintBars(SDL_Surface* surface, bool noPicture) const {
  // Above, below, left and right of the picture; the picture itself is written in full anyway,
  // unless there is none.
  if (noPicture) {
    SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0, 0, 0));
    return;
  }
  const int right = Target_.X + Target_.Width;
  const int bottom = Target_.Y + Target_.Height;
  const SDL_Rect bars[] = {{0, 0, surface->w, Target_.Y},
                           {0, bottom, surface->w, surface->h - bottom},
                           {0, Target_.Y, Target_.X, Target_.Height},
                           {right, Target_.Y, surface->w - right, Target_.Height}};
  for (const SDL_Rect& bar : bars) {
    if (bar.w > 0 && bar.h > 0 &&
        SDL_FillRect(surface, &bar, SDL_MapRGB(surface->format, 0, 0, 0)) != 0) {
      Fail("cannot clear the window");
    }
  }
}

void SdlCpuPresenter::Prepare(const uint32_t* pixels, int width, int height) {
  SurfaceReady();
  // SDL makes a new surface after the window changed size; the one we hold may be gone.
  SDL_Surface* surface = SDL_GetWindowSurface(Window_);
  if (!surface) Fail("cannot get the window's surface");
  if (surface != Surface_ || surface->w != SurfaceWidth_ || surface->h != SurfaceHeight_ ||
      width != PictureWidth_ || height != PictureHeight_) {
    TakeSurface(surface, width, height);
    Repaint_ = true;
  }
  // A surface that is new, or was resized while we held it, is scaled into whole; so is the one
  // where the last call left no picture.
  if (Repaint_ || !pixels) Scaler_.Forget();
  // A surface cleared before the window showed has its bars black already.
  if (Repaint_ && surface != Cleared_) PaintBars(surface, pixels == nullptr);
  Cleared_ = nullptr;
  Sent_.clear();
  if (pixels && Target_.Width > 0 && Target_.Height > 0) {
    if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) Fail("cannot lock the window");
    const int pitch = surface->pitch / 4;
    auto* origin = static_cast<uint8_t*>(surface->pixels) +
                   static_cast<ptrdiff_t>(Target_.Y) * surface->pitch +
                   static_cast<ptrdiff_t>(Target_.X) * surface->format->BytesPerPixel;
    const std::vector<PictureRect>& written =
        Direct_ ? Scaler_.Scale(pixels, reinterpret_cast<uint32_t*>(origin), pitch)
                : Scaler_.Scale(pixels, Converted_.data(), Target_.Width);
    for (const PictureRect& area : written) {
      if (!Direct_) {
        const uint32_t* from =
            Converted_.data() + static_cast<ptrdiff_t>(area.Y) * Target_.Width + area.X;
        uint8_t* to = origin + static_cast<ptrdiff_t>(area.Y) * surface->pitch +
                      static_cast<ptrdiff_t>(area.X) * surface->format->BytesPerPixel;
        if (SDL_ConvertPixels(area.Width, area.Height, SDL_PIXELFORMAT_ARGB8888, from,
                              Target_.Width * 4, surface->format->format, to,
                              surface->pitch) != 0) {
          Fail("cannot convert the frame for the window");
        }
      }
      Sent_.push_back(SDL_Rect{Target_.X + area.X, Target_.Y + area.Y, area.Width, area.Height});
    }
    if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
  }
  Prepared_ = true;
}

void SdlCpuPresenter::Present(const uint32_t* pixels, int width, int height) {
  if (!Prepared_) Prepare(pixels, width, height);
  Prepared_ = false;
  // A frame that changed nothing is still a frame shown, with no rectangle to send.
  const SDL_Rect none{0, 0, 0, 0};
  const int sent = Repaint_
                       ? SDL_UpdateWindowSurface(Window_)
                       : SDL_UpdateWindowSurfaceRects(Window_, Sent_.empty() ? &none : Sent_.data(),
                                                      static_cast<int>(Sent_.size()));
  if (sent != 0) Fail("cannot show the frame");
  // The whole surface is out: from here on only the changes are.
  Repaint_ = false;
}
