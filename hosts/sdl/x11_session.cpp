// X11 preference and error handling for the game's window.
#include "hosts/sdl/x11_session.h"

#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/errors.h"

namespace {
// Xlib's error handlers take no context of ours, so what they need and what they report lives
// here: the game's window and whether the server said it is gone.
std::atomic<Display*> watchedDisplay{nullptr};
std::atomic<unsigned long> watchedWindow{0};
std::atomic<bool> windowLost{false};

int OnXError(Display*, XErrorEvent* error) {
  // Only "no such window" about our own window ends the game. Other errors are ignored, as
  // SDL's own probing of the server may cause some that it does not catch itself.
  const bool gone = error->error_code == BadWindow || error->error_code == BadDrawable;
  if (gone && error->resourceid == watchedWindow.load()) windowLost.store(true);
  return 0;
}

int OnXConnectionLost(Display*) {
  // Xlib ends the process when this returns; say why first, in one line.
  static const char kLine[] = "starvolley: the connection to the display was lost\n";
  (void)!write(STDERR_FILENO, kLine, sizeof kLine - 1);
  _exit(1);
}
}  // namespace

void PreferX11WhenDisplayIsSet() {
  if (SDL_getenv("SDL_VIDEODRIVER")) return;  // the player's own choice stands
  const auto set = [](const char* name) {
    const char* value = SDL_getenv(name);
    return value && *value;
  };
  if (set("DISPLAY")) {
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
  } else if (!set("WAYLAND_DISPLAY")) {
    // Neither kind of desktop is there: say so, rather than let each of SDL's drivers fail
    // with a line of its own first.
    throw PlatformError("cannot open the window: no display to show it on");
  }
}

void WatchX11Errors(SDL_Window* window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return;
  watchedDisplay.store(info.info.x11.display);
  watchedWindow.store(info.info.x11.window);
  XSetErrorHandler(OnXError);
  XSetIOErrorHandler(OnXConnectionLost);
}

bool X11WindowLost() {
  return windowLost.load();
}

void ThrowIfWindowLost() {
  if (windowLost.load()) throw PlatformError("the window was destroyed from outside");
}

void ThrowIfWindowDestroyed() {
  Display* display = watchedDisplay.load();
  if (display) {
    XWindowAttributes attributes;
    // A window that is gone makes this fail with BadWindow, which the handler notes.
    XGetWindowAttributes(display, watchedWindow.load(), &attributes);
  }
  ThrowIfWindowLost();
}
