// FramePacer: holds the frame loop to at most a fixed number of frames a second, on a steady
// schedule, so the game runs at the same speed on any display refresh rate and without vsync.
#pragma once

#include <cstdint>

class FramePacer {
 public:
  // countsPerSecond: the rate of the high-resolution counter the readings come from.
  FramePacer(uint64_t countsPerSecond, int framesPerSecond);

  // Given the counter reading just after a frame was shown, returns the reading to hold the
  // loop until before the next frame may begin (now itself when no wait is needed).
  //
  // Frames keep to a schedule of whole periods rather than waiting a full period after each
  // frame: a frame that vsync showed a little late is followed by a shorter wait, so a 144 Hz
  // display still averages the full rate. A loop more than a frame behind (a stall, a pause
  // while the window was away) starts the schedule afresh instead of rushing to catch up.
  uint64_t HoldUntil(uint64_t now);

  uint64_t Period() const { return Period_; }

 private:
  uint64_t Period_;
  uint64_t NextDeadline_ = 0;
  bool Started_ = false;
};
