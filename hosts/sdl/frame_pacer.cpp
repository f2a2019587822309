// The frame schedule of FramePacer.
#include "hosts/sdl/frame_pacer.h"

FramePacer::FramePacer(uint64_t countsPerSecond, int framesPerSecond)
    : Period_(countsPerSecond / static_cast<uint64_t>(framesPerSecond > 0 ? framesPerSecond : 1)) {}

uint64_t FramePacer::HoldUntil(uint64_t now) {
  // With a period of 10 and a deadline of 100, a reading of 105 returns at once and leaves 110 as
  // the deadline; one of 110 restarts the schedule.
  if (!Started_ || now >= NextDeadline_ + Period_) {
    Started_ = true;
    NextDeadline_ = now + Period_;
    return now;
  }
  const uint64_t hold = now < NextDeadline_ ? NextDeadline_ : now;
  NextDeadline_ += Period_;
  return hold;
}
