// PadSteering: a gamepad's stick (or d-pad) turned into the frame's motion, as if a mouse had
// moved. Inside a round dead zone nothing moves, so a stick resting a little off centre holds
// the ship still; past it the deflection goes through a square curve, fine near the centre for
// aiming, and at full deflection the ship crosses the 800-unit field in one second. The motion
// is whole units a frame, like the mouse's; the fractions are carried to the next frame, so a
// slight deflection still creeps the ship along. Plain C++: the SDL gamepad and the page's pads
// feed it.
#pragma once

#include <cstdint>

struct PadMotion {
  int32_t dx = 0;
  int32_t dy = 0;
  bool operator==(const PadMotion&) const = default;
};

// Which d-pad directions are held.
struct PadDirections {
  bool Left = false;
  bool Right = false;
  bool Up = false;
  bool Down = false;
};

// a + b held within 32 bits: how a device's steering is added to the mouse's motion in a record.
int32_t AddSaturated(int32_t a, int32_t b);

class PadSteering {
 public:
  static constexpr float kDeadZone = 0.15f;
  // Units a frame at full deflection: the field's width in one second of 60 frames.
  static constexpr float kFullSpeed = 800.0f / 60.0f;

  // An SDL stick axis (-32768..32767) as -1..1.
  static float Axis(int16_t raw);

  // The speed in units a frame for a stick deflected by magnitude (0 at rest, 1 at the rim).
  static float SpeedFor(float magnitude);

  // One frame's motion from the stick's x and y (-1..1, right and down positive) and the d-pad;
  // a held d-pad direction steers at full speed and takes over from the stick.
  PadMotion Step(float stickX, float stickY, const PadDirections& pad = {});

  // Forgets the carried fractions (the pad was unplugged).
  void Reset();

 private:
  float CarryX_ = 0.0f;
  float CarryY_ = 0.0f;
};
