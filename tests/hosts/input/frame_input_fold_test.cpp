// Folding the events between two frames into one input record: motion summed, buttons and
// Escape as they stand, and a press shorter than a frame still seen for one frame.
#include "hosts/input/frame_input_fold.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

namespace {

TEST(FrameInputFold, MotionIsSummedPerFrameAndStartsAgainAfterEachRecord) {
  FrameInputFold fold;
  fold.AddMotion(3, -1);
  fold.AddMotion(4, 0);
  fold.AddMotion(-10, 7);
  const FrameInput first = fold.Take(false);
  EXPECT_EQ(first.dx, -3);
  EXPECT_EQ(first.dy, 6);
  EXPECT_EQ(fold.Take(false), FrameInput{});
}

TEST(FrameInputFold, MotionSaturatesAtTheThirtyTwoBitLimits) {
  constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
  constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
  FrameInputFold fold;
  fold.AddMotion(kMax, kMin);
  fold.AddMotion(kMax, kMin);
  fold.AddMotion(-1, 1);  // back from the limit at once, not from an overflowed sum
  const FrameInput in = fold.Take(false);
  EXPECT_EQ(in.dx, kMax - 1);
  EXPECT_EQ(in.dy, kMin + 1);
}

TEST(FrameInputFold, TheMouseSpeedScalesMotionInWholeUnitsWithItsFractionsCarried) {
  constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
  FrameInputFold fold;
  fold.SetMotionScale(0.25);
  // Four single steps at a quarter: one unit, on the fourth; backwards the same.
  int32_t moved = 0;
  for (int i = 0; i < 4; ++i) {
    fold.AddMotion(1, -1);
    const FrameInput in = fold.Take(false);
    EXPECT_EQ(in.dx, i == 3 ? 1 : 0) << i;
    EXPECT_EQ(in.dy, i == 3 ? -1 : 0) << i;
    moved += in.dx;
  }
  EXPECT_EQ(moved, 1);
  fold.SetMotionScale(1.5);
  fold.AddMotion(3, 1);
  fold.AddMotion(0, 1);
  EXPECT_EQ(fold.Take(false), (FrameInput{4, 3, false, false, false}));
  // The largest motion times four still saturates rather than overflows.
  fold.SetMotionScale(4.0);
  fold.AddMotion(kMax, -kMax);
  const FrameInput huge = fold.Take(false);
  EXPECT_EQ(huge.dx, kMax);
  EXPECT_EQ(huge.dy, std::numeric_limits<int32_t>::min());
}

TEST(FrameInputFold, MotionAtItsOwnScaleLeavesTheMouseSpeedAndSaturates) {
  // The page's free pointer: CSS pixels times picture pixels per CSS pixel, whatever the speed.
  constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
  FrameInputFold fold;
  fold.SetMotionScale(2.0);
  fold.AddMotionAt(1, -1, 0.5);
  EXPECT_EQ(fold.Take(false), FrameInput{});  // half a unit each way, carried
  fold.AddMotionAt(1, -1, 0.5);
  fold.AddMotion(1, 0);
  EXPECT_EQ(fold.Take(false), (FrameInput{3, -1, false, false, false}));
  // Far past 32 bits: held at the limit, never a wrapped or undefined conversion.
  fold.AddMotionAt(kMax, -kMax, 1e6);
  const FrameInput huge = fold.Take(false);
  EXPECT_EQ(huge.dx, kMax);
  EXPECT_EQ(huge.dy, std::numeric_limits<int32_t>::min());
}

TEST(FrameInputFold, ButtonsCountAsTheyStandAndAShortPressIsSeenForOneFrame) {
  struct Step {
    const char* what;
    bool press, release;  // events before the record is taken
    bool seen;            // b0 in the record
  };
  const Step steps[] = {
      {"pressed", true, false, true},
      {"still held", false, false, true},
      {"released", false, true, false},
      {"pressed and released between two frames", true, true, true},
      {"the frame after the short press", false, false, false},
  };
  FrameInputFold fold;
  for (const Step& s : steps) {
    if (s.press) fold.SetButton(0, true);
    if (s.release) fold.SetButton(0, false);
    const FrameInput in = fold.Take(false);
    EXPECT_EQ(in.b0, s.seen) << s.what;
    EXPECT_FALSE(in.b1) << s.what;
  }
  fold.SetButton(1, true);
  fold.SetButton(2, true);  // not a button of the record
  EXPECT_TRUE(fold.Take(false).b1);
}

TEST(FrameInputFold, LettingGoOnFocusLossReleasesHeldButtonsButKeepsAFreshPress) {
  FrameInputFold fold;
  fold.SetButton(0, true);
  fold.Take(false);
  fold.SetButton(1, true);
  fold.ReleaseButtons();
  const FrameInput in = fold.Take(false);
  EXPECT_FALSE(in.b0);
  EXPECT_TRUE(in.b1);  // pressed since the last record: seen once
  EXPECT_FALSE(fold.Take(false).b1);
}

TEST(FrameInputFold, EscapeIsDownWhileHeldAndForOneFrameAfterATap) {
  FrameInputFold fold;
  EXPECT_TRUE(fold.Take(true).esc);
  fold.PressEscape();  // a tap that was over before the keyboard was read
  EXPECT_TRUE(fold.Take(false).esc);
  EXPECT_FALSE(fold.Take(false).esc);
}

}  // namespace
