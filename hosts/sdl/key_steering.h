// KeySteering: the keyboard as a second way to play with no mouse. The arrow keys and W A S D
// steer as the gamepad's d-pad does, at its full-deflection speed (the field's width in one
// second) with its carried fractions; Space and Z fire as the primary button does. All of it is
// added to the frame's input record, so the game, recordings and replays see only motion and a
// button, as from a mouse. Keys are read by where they are on the keyboard (scancodes), so the
// same four keys steer on every layout.
#pragma once

#include <SDL.h>

#include <cstdint>

#include "hosts/input/device_steering.h"
#include "services/frame_input.h"

class KeySteering {
 public:
  // A key went down (not a repeat): a fire key tapped between two records still fires in the
  // next one, as a click shorter than a frame does.
  void KeyPressed(SDL_Scancode key);
  // Adds the keys' steering and fire to input, from the keyboard as it stands (SDL's keyboard
  // state, count entries indexed by scancode).
  void AddTo(FrameInput& input, const uint8_t* state, int count);
  // Forgets a tap and the carried fractions (the window lost the keyboard).
  void Reset();

 private:
  DeviceSteering Steering_;
};
