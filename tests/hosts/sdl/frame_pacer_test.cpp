// The frame schedule: at most 60 frames a second on fast and high-refresh displays, no extra
// wait on a display slower than that, and no burst of frames after a stall.
#include "hosts/sdl/frame_pacer.h"

#include <gtest/gtest.h>

namespace {
constexpr uint64_t kMicroseconds = 1000000;  // counter rate of these tests: 1 count = 1 us

// Runs frames for ten seconds of counter time: each frame takes renderTime, then is shown at
// the next vertical retrace of a display with the given refresh period (0: no vsync), then the
// pacer holds the loop. Returns the frames shown.
int FramesInTenSeconds(uint64_t renderTime, uint64_t refreshPeriod) {
  FramePacer pacer(kMicroseconds, 60);
  uint64_t now = 0;
  int frames = 0;
  while (now < 10 * kMicroseconds) {
    now += renderTime;
    if (refreshPeriod) now = (now / refreshPeriod + 1) * refreshPeriod;
    ++frames;
    const uint64_t hold = pacer.HoldUntil(now);
    EXPECT_GE(hold, now);
    now = hold;
  }
  return frames;
}

TEST(FramePacerTest, FastLoopWithoutVsyncRunsAtSixty) {
  EXPECT_NEAR(FramesInTenSeconds(1000, 0), 600, 1);
}

TEST(FramePacerTest, HighRefreshDisplaysStillAverageSixty) {
  EXPECT_NEAR(FramesInTenSeconds(2000, kMicroseconds / 144), 600, 2);
  EXPECT_NEAR(FramesInTenSeconds(2000, kMicroseconds / 240), 600, 2);
  EXPECT_NEAR(FramesInTenSeconds(2000, kMicroseconds / 60), 600, 2);
}

TEST(FramePacerTest, ASlowerDisplayIsNeverHeldBack) {
  FramePacer pacer(kMicroseconds, 60);
  const uint64_t refresh = 16700;  // just under 60 Hz
  for (uint64_t now = refresh; now < 10 * kMicroseconds; now += refresh) {
    ASSERT_EQ(pacer.HoldUntil(now), now);
  }
}

TEST(FramePacerTest, AfterAStallTheScheduleStartsAfresh) {
  FramePacer pacer(kMicroseconds, 60);
  const uint64_t period = pacer.Period();
  EXPECT_EQ(pacer.HoldUntil(0), 0u);
  EXPECT_EQ(pacer.HoldUntil(1000), period);
  // Five seconds away: the next frame goes at once, the one after waits a full period again.
  const uint64_t back = period + 5 * kMicroseconds;
  EXPECT_EQ(pacer.HoldUntil(back), back);
  EXPECT_EQ(pacer.HoldUntil(back + 1000), back + period);
}

TEST(FramePacerTest, AFrameShownLateShortensTheNextWait) {
  FramePacer pacer(kMicroseconds, 60);
  const uint64_t period = pacer.Period();
  pacer.HoldUntil(0);
  EXPECT_EQ(pacer.HoldUntil(period + 5000), period + 5000);  // late, within a frame: no wait
  EXPECT_EQ(pacer.HoldUntil(period + 6000), 2 * period);     // back on the schedule
}
}  // namespace
