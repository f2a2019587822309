// The beat of FrameCadence: show times a period apart, the input read a lead before each.
#include "hosts/sdl/frame_cadence.h"

#include <algorithm>

namespace {
// The lead is the slowest recent frame's work (but for the very slowest) and this much more, for
// a wake-up that comes a little late and a frame a little slower than the recent ones.
constexpr uint64_t kMarginMicros = 1000;
// Never less: the first frames have no history, and a sleep is only so precise.
constexpr uint64_t kShortestLeadMicros = 1500;
}  // namespace

FrameCadence::FrameCadence(uint64_t countsPerSecond, int framesPerSecond)
    : Period_(countsPerSecond / static_cast<uint64_t>(framesPerSecond > 0 ? framesPerSecond : 1)),
      Margin_(countsPerSecond * kMarginMicros / 1000000),
      ShortestLead_(countsPerSecond * kShortestLeadMicros / 1000000),
      // A frame slower than this holds the beat anyway: reading its input earlier would only
      // add to its lag.
      LongestLead_(Period_ * 3 / 4) {}

uint64_t FrameCadence::Lead() const {
  std::array<uint64_t, kRecentFrames> work = Work_;
  const auto counted = work.end() - 1 - kIgnoredSlowest;
  std::nth_element(work.begin(), counted, work.end());
  const uint64_t slowest = *counted;
  return std::clamp(slowest + Margin_, ShortestLead_, std::max(ShortestLead_, LongestLead_));
}

uint64_t FrameCadence::ReadInputAt(uint64_t now) {
  if (!Started_ || now > NextShow_ + Period_) {
    // The first frame of a new beat is shown as soon as it is ready, and the beat counts from
    // it: nothing waits that need not (the first frame of the program above all).
    Started_ = true;
    NextShow_ = now;
    ReadAt_ = now;
    return now;
  }
  const uint64_t lead = Lead();
  const uint64_t due = NextShow_ > lead ? NextShow_ - lead : 0;
  ReadAt_ = std::max(now, due);
  return ReadAt_;
}

uint64_t FrameCadence::ShowAt(uint64_t now) {
  Work_[static_cast<size_t>(NextWork_)] = now > ReadAt_ ? now - ReadAt_ : 0;
  NextWork_ = (NextWork_ + 1) % kRecentFrames;
  const uint64_t show = std::max(now, NextShow_);
  NextShow_ += Period_;
  if (NextShow_ <= show) NextShow_ = show + Period_;
  return show;
}
