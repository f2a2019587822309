// A pad's or the keys' steering and fire added to the frame's record.
#include "hosts/input/device_steering.h"

void DeviceSteering::AddTo(FrameInput& input, const SteeringState& state) {
  const PadMotion motion = Steering_.Step(state.StickX, state.StickY, state.Directions);
  input.dx = AddSaturated(input.dx, motion.dx);
  input.dy = AddSaturated(input.dy, motion.dy);
  input.b0 = input.b0 || state.FireHeld || FirePressed_;
  FirePressed_ = false;
}

void DeviceSteering::Reset() {
  FirePressed_ = false;
  Steering_.Reset();
}
