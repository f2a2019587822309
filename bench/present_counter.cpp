// present_counter: a preloaded library that counts the frames an SDL program shows, for
// bench/measure_present.sh. It stands in front of SDL's three ways of showing a frame (the
// renderer's present and the window surface's two updates), passes each call on, and keeps in
// the file named by SV_PRESENT_COUNTER three 64-bit numbers: the frames shown, and the wall
// clock in microseconds when the first and the latest were shown. The script reads them while
// the program runs, so any build of the game can be measured the same way, before and after.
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
struct Counts {
  std::atomic<uint64_t> Frames;
  std::atomic<int64_t> FirstMicros;
  std::atomic<int64_t> LatestMicros;
};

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
  const auto now = std::chrono::system_clock::now().time_since_epoch();
  const int64_t micros = std::chrono::duration_cast<std::chrono::microseconds>(now).count();
  if (counts->Frames.fetch_add(1) == 0) counts->FirstMicros = micros;
  counts->LatestMicros = micros;
}

template <typename Function>
Function Next(const char* name) {
  return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}
}  // namespace

extern "C" {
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
