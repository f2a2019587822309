// FrameCadence: shows frames on an even beat, at most a fixed number a second, where nothing
// else (a display's retrace) sets the beat. A frame's work varies, so showing each as soon as
// it is done makes the gaps between frames ragged. Instead each frame waits first, reads its
// input, is drawn, and is held until its show time; the wait is sized by how long recent
// frames took from reading their input to being ready, with a margin, so the input is read as
// late as it can be and nearly every frame is still ready on time.
#pragma once

#include <array>
#include <cstdint>

class FrameCadence {
 public:
  // countsPerSecond: the rate of the high-resolution counter the readings come from.
  FrameCadence(uint64_t countsPerSecond, int framesPerSecond);

  // Given the counter reading before the frame's input is read, returns the reading to hold
  // the loop until first (now itself when no wait is needed). A loop that is more than a frame
  // behind (the first frame, a stall, a pause, the window away) starts the beat afresh, from
  // this frame, which is shown as soon as it is ready.
  uint64_t ReadInputAt(uint64_t now);
  // Given the counter reading once the frame is drawn, returns the reading to hold it until
  // before it is shown: its place on the beat, or now for a frame that is late. A late frame
  // does not move the beat, unless it is later than a whole frame.
  uint64_t ShowAt(uint64_t now);

  // How long before its show time a frame reads its input now.
  uint64_t Lead() const;
  uint64_t Period() const { return Period_; }

  // Frames whose work sizes the lead: the slowest of them counts, but for the very slowest,
  // so that one hiccup of the machine does not add its length to every frame's lag for a
  // second. A frame slower than the lead is shown late and lengthens a gap; leaving out more
  // than one in sixty would make that a gap in every few dozen.
  static constexpr int kRecentFrames = 60;
  static constexpr int kIgnoredSlowest = 1;

 private:
  uint64_t Period_;
  uint64_t Margin_;
  uint64_t ShortestLead_;
  uint64_t LongestLead_;
  uint64_t NextShow_ = 0;
  uint64_t ReadAt_ = 0;
  bool Started_ = false;
  std::array<uint64_t, kRecentFrames> Work_{};
  int NextWork_ = 0;
};
