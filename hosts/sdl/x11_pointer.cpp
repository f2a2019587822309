// The pointer's place asked of the X server.
#include "hosts/sdl/x11_pointer.h"

#include <SDL_syswm.h>
#include <X11/Xlib.h>

std::optional<ScreenPlace> X11PointerOnScreen(SDL_Window* window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) {
    return std::nullopt;
  }
  Window root = 0;
  Window child = 0;
  int rootX = 0;
  int rootY = 0;
  int windowX = 0;
  int windowY = 0;
  unsigned int buttons = 0;
  if (!XQueryPointer(info.info.x11.display, info.info.x11.window, &root, &child, &rootX, &rootY,
                     &windowX, &windowY, &buttons)) {
    return std::nullopt;  // on another screen of the display
  }
  return ScreenPlace{rootX, rootY};
}
