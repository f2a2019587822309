// The stick's steering: the dead zone holds the ship still, full deflection crosses the field in
// a second, the curve is gentle near the centre, and slow aiming adds up through the fractions.
#include "hosts/input/pad_steering.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// The motion summed over frames of one deflection.
PadMotion Sum(PadSteering& steering, float x, float y, int frames, PadDirections pad = {}) {
  PadMotion total;
  for (int i = 0; i < frames; ++i) {
    const PadMotion m = steering.Step(x, y, pad);
    total.dx += m.dx;
    total.dy += m.dy;
  }
  return total;
}

TEST(PadSteering, TheDeadZoneHoldsTheShipStill) {
  PadSteering steering;
  for (const auto& [x, y] :
       {std::pair{0.0f, 0.0f}, {0.14f, 0.0f}, {0.0f, -0.14f}, {0.1f, 0.1f}, {-0.105f, 0.105f}}) {
    EXPECT_EQ(Sum(steering, x, y, 600), PadMotion{}) << x << ", " << y;
  }
}

TEST(PadSteering, FullDeflectionCrossesTheFieldInASecond) {
  // 60 frames at full deflection: the 800-unit field, give or take the fraction still carried.
  struct Push {
    const char* Name;
    float X, Y;
    PadDirections Pad;
    int Dx, Dy;
  };
  for (const Push& p :
       {Push{"right", 1.0f, 0.0f, {}, 800, 0},
        Push{"up, the axis's far end", 0.0f, PadSteering::Axis(-32768), {}, 0, -800},
        Push{"d-pad left", 0.0f, 0.0f, {.Left = true}, -800, 0},
        Push{"d-pad over the stick", 1.0f, 0.0f, {.Down = true}, 0, 800}}) {
    PadSteering steering;
    const PadMotion m = Sum(steering, p.X, p.Y, 60, p.Pad);
    EXPECT_NEAR(m.dx, p.Dx, 1) << p.Name;
    EXPECT_NEAR(m.dy, p.Dy, 1) << p.Name;
  }
  // A diagonal is no faster than a straight push: about 566 units each way.
  PadSteering diagonal;
  const PadMotion d = Sum(diagonal, 1.0f, 1.0f, 60);
  EXPECT_NEAR(d.dx, 800 / std::sqrt(2.0), 2);
  EXPECT_EQ(d.dx, d.dy);
}

TEST(PadSteering, TheCurveIsGentleNearTheCentre) {
  EXPECT_FLOAT_EQ(PadSteering::SpeedFor(PadSteering::kDeadZone), 0.0f);
  const float half = PadSteering::SpeedFor(0.575f);  // halfway from the dead zone to the rim
  EXPECT_NEAR(half, PadSteering::kFullSpeed / 4, 0.01f);
  EXPECT_LT(PadSteering::SpeedFor(0.3f), 0.5f);
  EXPECT_FLOAT_EQ(PadSteering::SpeedFor(1.4f), PadSteering::kFullSpeed);
}

TEST(PadSteering, SlowAimingAddsUpThroughTheFractions) {
  // Under one unit a frame: no single frame moves a whole unit, but a second's worth does.
  PadSteering steering;
  const float deflection = 0.35f;
  const float speed = PadSteering::SpeedFor(deflection);
  ASSERT_LT(speed, 1.0f);
  const PadMotion total = Sum(steering, -deflection, 0.0f, 60);
  EXPECT_NEAR(total.dx, -60 * speed, 1.0);
  EXPECT_LT(total.dx, -5);
  // Letting go drops the carried fraction: the ship stops where it is.
  steering.Step(0.0f, 0.0f);
  EXPECT_EQ(Sum(steering, 0.0f, 0.0f, 10), PadMotion{});
}

}  // namespace
