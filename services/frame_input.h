// FrameInput: everything the player did in one frame, as one record. The host hands the game
// one of these at the start of every frame and the game reads nothing else: the SDL host folds
// the frame's window events (and, later, other devices such as a gamepad) into it, the
// headless host reads it from a script, and a replay writes exactly these records back out.
#pragma once

#include <cstdint>

struct FrameInput {
  int32_t dx = 0;    // mouse motion since the last frame, across (rightwards positive)
  int32_t dy = 0;    // and down (downwards positive)
  bool b0 = false;   // primary button down during the frame
  bool b1 = false;   // secondary button down during the frame
  bool esc = false;  // Escape down in the keyboard snapshot at the end of the frame

  bool operator==(const FrameInput&) const = default;
};
