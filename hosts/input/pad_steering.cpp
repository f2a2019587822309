// The stick's deflection through the dead zone and the response curve into whole units a frame.
#include "hosts/input/pad_steering.h"

#include <algorithm>
#include <cmath>
#include <limits>

int32_t AddSaturated(int32_t a, int32_t b) {
  const int64_t sum = static_cast<int64_t>(a) + b;
  return static_cast<int32_t>(std::clamp<int64_t>(sum, std::numeric_limits<int32_t>::min(),
                                                  std::numeric_limits<int32_t>::max()));
}

float PadSteering::Axis(int16_t raw) {
  // -32768 reaches one unit past the other side's 32767: clamp so both rims read as 1.
  return std::clamp(static_cast<float>(raw) / 32767.0f, -1.0f, 1.0f);
}

float PadSteering::SpeedFor(float magnitude) {
  if (!(magnitude > kDeadZone)) return 0.0f;
  const float past = std::min((magnitude - kDeadZone) / (1.0f - kDeadZone), 1.0f);
  return past * past * kFullSpeed;
}

void PadSteering::Reset() {
  CarryX_ = 0.0f;
  CarryY_ = 0.0f;
}

PadMotion PadSteering::Step(float stickX, float stickY, const PadDirections& pad) {
  float x = stickX;
  float y = stickY;
  const float padX = (pad.Right ? 1.0f : 0.0f) - (pad.Left ? 1.0f : 0.0f);
  const float padY = (pad.Down ? 1.0f : 0.0f) - (pad.Up ? 1.0f : 0.0f);
  if (padX != 0.0f || padY != 0.0f) {
    x = padX;
    y = padY;
  }
  const float magnitude = std::hypot(x, y);
  const float speed = SpeedFor(magnitude);
  if (speed == 0.0f) {
    // At rest the ship holds exactly still: no leftover fraction creeps it on later.
    Reset();
    return {};
  }
  // A diagonal is as fast as a straight push: the speed goes along the stick's direction.
  CarryX_ += x / magnitude * speed;
  CarryY_ += y / magnitude * speed;
  PadMotion motion{static_cast<int32_t>(std::trunc(CarryX_)),
                   static_cast<int32_t>(std::trunc(CarryY_))};
  CarryX_ -= static_cast<float>(motion.dx);
  CarryY_ -= static_cast<float>(motion.dy);
  return motion;
}
