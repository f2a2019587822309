// KeptRecording: between the shell and the game's other hosts, it keeps the recording of the
// game under way in memory, as --record would write it (the seed line, then each frame's input
// record as the game read it), so that a lost game can be sent to a score board. It stops
// keeping frames past the longest run a board takes.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "services/forwarding_host.h"

class KeptRecording final : public ForwardingHost {
 public:
  // seedOf tells the seed of inner's last Randomize.
  KeptRecording(Host& inner, std::function<uint32_t()> seedOf, int64_t mostFrames)
      : ForwardingHost(inner), SeedOf_(std::move(seedOf)), MostFrames_(mostFrames) {}

  // A fresh game: what was kept of the last one is let go.
  void BeginGame();
  const std::string& Text() const { return Text_; }
  int64_t Frames() const { return Frames_; }
  bool TooLong() const { return Frames_ > MostFrames_; }

  void Randomize() override;
  FrameInput ReadFrameInput() override;

 private:
  std::function<uint32_t()> SeedOf_;
  int64_t MostFrames_;
  std::string Text_;
  int64_t Frames_ = 0;
};
