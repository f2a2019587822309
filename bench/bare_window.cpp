// bare_window: the least an SDL program does to show one black frame in the game's window, on
// either present path: the yardstick for the game's start-up time. It opens the same window the
// game opens (full-screen on the desktop, hidden until shown), shows one black frame the way the
// chosen path shows frames, and ends. bench/measure_present.sh times it and the game alike, by
// the moment the first frame was shown (bench/present_counter.cpp).
//
//     bare_window [cpu|gpu]      (default cpu)
#include <SDL.h>

#include <cstdio>
#include <cstring>

namespace {
int Fail(const char* what) {
  std::fprintf(stderr, "bare_window: %s: %s\n", what, SDL_GetError());
  return 1;
}
}  // namespace

int main(int argc, char** argv) {
  const bool gpu = argc > 1 && std::strcmp(argv[1], "gpu") == 0;
  // The same hints as the game's window: the surface is the window system's own memory.
  SDL_SetHint(SDL_HINT_MOUSE_RELATIVE_SCALING, "0");
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return Fail("cannot start the display");
  SDL_Window* window =
      SDL_CreateWindow("Form1", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 800, 600,
                       SDL_WINDOW_FULLSCREEN_DESKTOP | SDL_WINDOW_HIDDEN);
  if (!window) return Fail("cannot open the window");
  SDL_Renderer* renderer = nullptr;
  if (gpu) {
    renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_PRESENTVSYNC);
    if (!renderer) return Fail("cannot create the renderer");
  }
  SDL_ShowWindow(window);
  SDL_RaiseWindow(window);
  if (gpu) {
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    SDL_RenderPresent(renderer);
  } else {
    SDL_Surface* surface = SDL_GetWindowSurface(window);
    if (!surface) return Fail("cannot get the window's surface");
    SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0, 0, 0));
    if (SDL_UpdateWindowSurface(window) != 0) return Fail("cannot show the frame");
  }
  if (renderer) SDL_DestroyRenderer(renderer);
  SDL_DestroyWindow(window);
  SDL_Quit();
  return 0;
}
