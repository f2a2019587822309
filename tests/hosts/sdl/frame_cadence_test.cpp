// The even beat: frames of varying work are shown a period apart, the input is read as late as
// the slowest recent frame allows, a late frame keeps the beat, and a stall starts it afresh.
#include "hosts/sdl/frame_cadence.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {
constexpr uint64_t kMicroseconds = 1000000;  // counter rate of these tests: 1 count = 1 us

// Runs frames whose work (from reading the input to being ready) takes work[i % size]; returns
// each frame's show time, and the input-to-show time of each in lag.
std::vector<uint64_t> RunFrames(FrameCadence& cadence, const std::vector<uint64_t>& work,
                                int frames, std::vector<uint64_t>* lag = nullptr) {
  std::vector<uint64_t> shown;
  // The beat's own times: a run that follows another reads its first input when that one's
  // beat says.
  uint64_t now = 0;
  for (int i = 0; i < frames; ++i) {
    const uint64_t read = cadence.ReadInputAt(now);
    EXPECT_GE(read, now);
    now = read + work[static_cast<size_t>(i) % work.size()];
    const uint64_t show = cadence.ShowAt(now);
    EXPECT_GE(show, now);
    now = show;
    shown.push_back(show);
    if (lag) lag->push_back(show - read);
  }
  return shown;
}

TEST(FrameCadence, FramesOfVaryingWorkAreShownAPeriodApart) {
  FrameCadence cadence(kMicroseconds, 60);
  const uint64_t period = cadence.Period();
  std::vector<uint64_t> lag;
  const auto shown = RunFrames(cadence, {800, 3000, 1200, 5000, 400}, 600, &lag);
  // Once the slowest work is known (the slowest frame, one in five, was seen more often than
  // those that are left out), every gap is the period.
  const size_t known = 5 * (FrameCadence::kIgnoredSlowest + 1);
  for (size_t i = known; i < shown.size(); ++i) {
    ASSERT_EQ(shown[i] - shown[i - 1], period) << i;
  }
  // The input is read just the slowest work and the margin before the show.
  for (size_t i = known; i < lag.size(); ++i) ASSERT_EQ(lag[i], 5000u + 1000u) << i;
}

TEST(FrameCadence, TheLeadFollowsRecentWorkWithinItsBounds) {
  struct Case {
    uint64_t work;
    uint64_t lead;
  };
  const Case cases[] = {
      {0, 1500},       // never shorter than a sleep can be trusted with
      {300, 1500},     // nor for a quick frame
      {4000, 5000},    // the slowest work and a millisecond
      {30000, 12499},  // never more than three quarters of a period (of 16666)
  };
  for (const Case& c : cases) {
    FrameCadence cadence(kMicroseconds, 60);
    RunFrames(cadence, {c.work}, 10);
    EXPECT_EQ(cadence.Lead(), c.lead) << c.work;
  }
  // Slow frames count for the recent frames, then no more; those left out do not count.
  for (const int slow : {FrameCadence::kIgnoredSlowest, FrameCadence::kIgnoredSlowest + 1}) {
    FrameCadence cadence(kMicroseconds, 60);
    std::vector<uint64_t> work(FrameCadence::kRecentFrames, 500);
    std::fill_n(work.begin(), slow, 6000);
    RunFrames(cadence, work, FrameCadence::kRecentFrames);
    EXPECT_EQ(cadence.Lead(), slow > FrameCadence::kIgnoredSlowest ? 7000u : 1500u) << slow;
    RunFrames(cadence, {500}, slow);
    EXPECT_EQ(cadence.Lead(), 1500u) << slow;
  }
}

TEST(FrameCadence, ALateFrameKeepsTheBeatAndAStallStartsItAfresh) {
  FrameCadence cadence(kMicroseconds, 60);
  const uint64_t period = cadence.Period();
  const auto steady = RunFrames(cadence, {1000}, 10);
  // Later than its show time by 5 ms, less than a period: shown at once, and the next one is on
  // the beat again.
  const uint64_t read = cadence.ReadInputAt(steady.back());
  const uint64_t ready = steady.back() + period + 5000;
  EXPECT_EQ(cadence.ShowAt(ready), ready);
  EXPECT_EQ(cadence.ShowAt(cadence.ReadInputAt(ready) + 1000), steady.back() + 2 * period);
  EXPECT_GT(read, steady.back());
  // A stall of a second: the next frame reads its input at once and is shown when ready.
  const uint64_t after = steady.back() + 2 * period + kMicroseconds;
  EXPECT_EQ(cadence.ReadInputAt(after), after);
  EXPECT_EQ(cadence.ShowAt(after + 1000), after + 1000);
}
}  // namespace
