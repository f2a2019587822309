// X11Session: the game's terms with the X server. Where DISPLAY is set and no video driver is
// asked for, SDL is told to use X11 (so a missing server gives one clear line, not a Wayland
// attempt first); once the window exists, X errors about it stop the game with one line instead
// of Xlib's dump.
#pragma once

#include <SDL.h>

// Before SDL's video starts. With neither DISPLAY nor WAYLAND_DISPLAY (and no SDL_VIDEODRIVER)
// there is no display at all, which throws PlatformError.
void PreferX11WhenDisplayIsSet();

// After the window is made. A window destroyed from outside is then reported by
// ThrowIfWindowLost; a lost connection to the server ends the program with one line, status 1.
void WatchX11Errors(SDL_Window* window);

// Throws PlatformError once the X server has said that the window is gone.
void ThrowIfWindowLost();

// True once the server has said that the window is gone.
bool X11WindowLost();

// Asks the server whether the window still exists (one round trip), then as ThrowIfWindowLost.
// For the moments the window has gone from view: a destroyed window sends no further events.
void ThrowIfWindowDestroyed();
