// DeviceSteering: a device that steers and fires beside the mouse (a gamepad, the steering
// keys), added to the frame's input record the one way both hosts do it: its stick or d-pad
// through PadSteering, added to the mouse's motion within 32 bits, and its fire onto the primary
// button, where a press since the last record is down in this one even if it was let go again,
// as a click shorter than a frame is. Plain C++: SDL's pad and keys and the page's feed it.
#pragma once

#include "hosts/input/pad_steering.h"
#include "services/frame_input.h"

// How a steering device stands when a record is taken.
struct SteeringState {
  float StickX = 0.0f;  // -1..1, right positive; 0 for a device with no stick
  float StickY = 0.0f;  // -1..1, down positive
  PadDirections Directions;
  bool FireHeld = false;
};

class DeviceSteering {
 public:
  // The fire control went down (not a repeat) between two records.
  void FirePressed() { FirePressed_ = true; }
  // Adds one frame's steering and fire to input, from the device as it stands.
  void AddTo(FrameInput& input, const SteeringState& state);
  // Forgets a press and the carried fractions (the device was unplugged, the keyboard lost).
  void Reset();

 private:
  PadSteering Steering_;
  bool FirePressed_ = false;
};
