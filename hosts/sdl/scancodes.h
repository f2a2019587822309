// The keyboard map: SDL's scan codes (where a key sits on the keyboard) to the DirectInput scan
// codes the game tests keys by (Escape is 1).
#pragma once

#include <SDL_scancode.h>

#include <cstdint>

// The DirectInput scan code of a standard key; 0 for a key the map does not know.
uint8_t DirectInputKey(SDL_Scancode scancode);

// Turns SDL's keyboard state (count bytes by SDL scan code, non-zero while down) into the
// DirectInput keyboard state: 0x80 for every known key that is down, 0 for the rest.
void MapKeyboardState(const uint8_t* sdlState, int count, uint8_t (&keys)[256]);
