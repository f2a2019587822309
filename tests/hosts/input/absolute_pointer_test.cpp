// An absolute pointer's place turned into the frame's motion: its travel in world units of the
// picture as shown, counted only where no mouse reported the motion itself.
#include "hosts/input/absolute_pointer.h"

#include <gtest/gtest.h>

#include <cmath>

#include "services/world_view.h"

namespace {

TEST(AbsolutePointer, TravelIsInWorldUnitsOfThePictureAsShownWithItsFractionsCarried) {
  AbsolutePointer pointer;
  // The first reading only says where the pointer is.
  EXPECT_EQ(pointer.Read(500, 400, 800, 600), PointerTravel{});
  // Shown at its own size, a picture pixel is 2 x 413.98 / 800 units across, / 600 down.
  int32_t acrossSum = 0;
  int32_t downSum = 0;
  for (int i = 1; i <= 7; ++i) {
    const PointerTravel travel = pointer.Read(500 + 10 * i, 400 - 3 * i, 800, 600);
    acrossSum += travel.dx;
    downSum += travel.dy;
  }
  EXPECT_EQ(acrossSum, static_cast<int32_t>(std::trunc(70 * 2 * kWorldHalfView / 800)));
  EXPECT_EQ(downSum, static_cast<int32_t>(std::trunc(-21 * 2 * kWorldHalfView / 600)));
  // Shown at twice the size, the same travel on the screen is half as far in the world.
  AbsolutePointer large;
  large.Read(0, 0, 1600, 1200);
  EXPECT_EQ(large.Read(1600, 1200, 1600, 1200),
            (PointerTravel{static_cast<int32_t>(2 * kWorldHalfView),
                           static_cast<int32_t>(2 * kWorldHalfView)}));
  // No picture shown: no travel.
  EXPECT_EQ(large.Read(0, 0, 0, 0), PointerTravel{});
}

TEST(AbsolutePointer, AMouseThatReportsItsMotionIsNotCountedTwice) {
  AbsolutePointer pointer;
  pointer.Read(100, 100, 800, 600);
  // The mouse moved in this frame: its own motion is the one counted.
  pointer.RelativeMotion();
  EXPECT_EQ(pointer.Read(150, 100, 800, 600), PointerTravel{});
  // The frame after, the reading may still show the last of that motion.
  EXPECT_EQ(pointer.Read(160, 100, 800, 600), PointerTravel{});
  // Two frames without relative motion: the pointer's travel is the player's again.
  EXPECT_EQ(pointer.Read(260, 100, 800, 600).dx, 103);
}

TEST(AbsolutePointer, AfterForgetTheNextReadingStartsAfresh) {
  AbsolutePointer pointer;
  pointer.Read(100, 100, 800, 600);
  pointer.Read(100, 101, 800, 600);  // 1.38 units down: one counted, the rest carried
  pointer.Forget();
  EXPECT_EQ(pointer.Read(700, 500, 800, 600), PointerTravel{});
  // Nothing of the carry is left over: one pixel down is one unit, not two.
  EXPECT_EQ(pointer.Read(700, 501, 800, 600), (PointerTravel{0, 1}));
}

}  // namespace
