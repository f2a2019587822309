// present_counter: a preloaded library that counts the frames an SDL program shows, for
// bench/measure_present.sh. It stands in front of SDL's three ways of showing a frame (the
// renderer's present and the window surface's two updates), passes each call on, and keeps in
// the file named by SV_PRESENT_COUNTER three 64-bit numbers: the frames shown, and the wall
// clock in microseconds when the first and the latest were shown. The script reads them while
// the program runs, so any build of the game can be measured the same way, before and after.
//
// After them, at byte 32, a ring of the last kRing frames, frame n at n % kRing: the wall clock
// in microseconds when it was shown, and the time from the last reading of the frame's input to
// then (-1 when no input was read since the frame before). The game reads its frame's input
// with one call of SDL_GetKeyboardState after it pumped the events, so that call marks it.
#include <SDL.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdlib>

namespace {
constexpr uint64_t kRing = 16384;

struct Shown {
  std::atomic<int64_t> Micros;
  std::atomic<int64_t> InputToShowMicros;
};

struct Counts {
  std::atomic<uint64_t> Frames;
  std::atomic<int64_t> FirstMicros;
  std::atomic<int64_t> LatestMicros;
  std::atomic<int64_t> Unused;
  Shown Ring[kRing];
};

// When the input was last read; read and written by the game's main thread only.
std::atomic<int64_t> inputReadMicros{0};

int64_t NowMicros() {
  const auto now = std::chrono::system_clock::now().time_since_epoch();
  return std::chrono::duration_cast<std::chrono::microseconds>(now).count();
}

Counts* MapCounts() {
  const char* path = std::getenv("SV_PRESENT_COUNTER");
  if (!path) return nullptr;
  const int fd = open(path, O_RDWR | O_CREAT, 0644);
  if (fd < 0) return nullptr;
  void* mapped = nullptr;
  if (ftruncate(fd, sizeof(Counts)) == 0) {
    mapped = mmap(nullptr, sizeof(Counts), PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
  }
  close(fd);
  return mapped == MAP_FAILED ? nullptr : static_cast<Counts*>(mapped);
}

void FrameShown() {
  static Counts* const counts = MapCounts();
  if (!counts) return;
  const int64_t micros = NowMicros();
  const int64_t read = inputReadMicros.exchange(0);
  Shown& shown = counts->Ring[counts->Frames % kRing];
  shown.Micros = micros;
  shown.InputToShowMicros = read > 0 ? micros - read : -1;
  if (counts->Frames.fetch_add(1) == 0) counts->FirstMicros = micros;
  counts->LatestMicros = micros;
}

template <typename Function>
Function Next(const char* name) {
  return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}
}  // namespace

extern "C" {
const Uint8* SDL_GetKeyboardState(int* count) {
  static const auto next = Next<const Uint8* (*)(int*)>("SDL_GetKeyboardState");
  inputReadMicros = NowMicros();
  return next(count);
}

void SDL_RenderPresent(SDL_Renderer* renderer) {
  static const auto next = Next<void (*)(SDL_Renderer*)>("SDL_RenderPresent");
  next(renderer);
  FrameShown();
}

int SDL_UpdateWindowSurface(SDL_Window* window) {
  static const auto next = Next<int (*)(SDL_Window*)>("SDL_UpdateWindowSurface");
  const int result = next(window);
  FrameShown();
  return result;
}

int SDL_UpdateWindowSurfaceRects(SDL_Window* window, const SDL_Rect* rects, int count) {
  static const auto next =
      Next<int (*)(SDL_Window*, const SDL_Rect*, int)>("SDL_UpdateWindowSurfaceRects");
  const int result = next(window, rects, count);
  FrameShown();
  return result;
}
}
