// X11PointerOnScreen: where the X server has the pointer now, in screen pixels. SDL's own answer
// is kept from the last relative motion while the mouse is captured, so a pointer warped or set
// by an absolute device would never show in it.
#pragma once

#include <SDL.h>

#include <optional>

struct ScreenPlace {
  int X = 0;
  int Y = 0;
};

// One round trip to the server; nothing when the window is not on X11.
std::optional<ScreenPlace> X11PointerOnScreen(SDL_Window* window);
