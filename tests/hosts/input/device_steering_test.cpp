// A steering device's part of the record: its motion added to the mouse's within 32 bits, its
// fire held or tapped between two records.
#include "hosts/input/device_steering.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

namespace {

TEST(DeviceSteering, ATapBetweenTwoRecordsFiresOnceAndHeldFireFiresEveryRecord) {
  DeviceSteering device;
  FrameInput first;
  device.FirePressed();  // down and up again before the record
  device.AddTo(first, {});
  EXPECT_TRUE(first.b0);
  FrameInput second;
  device.AddTo(second, {});
  EXPECT_FALSE(second.b0);
  FrameInput held;
  device.AddTo(held, {0.0f, 0.0f, {}, true});
  EXPECT_TRUE(held.b0);
  device.FirePressed();
  device.Reset();  // unplugged: the press is forgotten
  FrameInput after;
  device.AddTo(after, {});
  EXPECT_FALSE(after.b0);
}

TEST(DeviceSteering, SteeringAddsToTheMouseAndHoldsAtTheLimits) {
  constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
  DeviceSteering device;
  FrameInput input{kMax, 5, false, false, false};
  PadDirections rightUp;
  rightUp.Right = rightUp.Up = true;
  device.AddTo(input, {0.0f, 0.0f, rightUp, false});
  EXPECT_EQ(input.dx, kMax);
  EXPECT_LT(input.dy, 5);
}

}  // namespace
