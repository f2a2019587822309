// ReplayInput: between the shell and the real host during a replay, it hands the game the
// recording's records in place of the player's, and reads the player's only for Escape, which
// ends the program (StopCause::PlayerQuit). A frame that begins with no record left ends it too
// (StopCause::InputEnded). Everything else goes to the real host, so the window, the pause and
// the clock behave as in play. It also times the replay, for the time demo.
#pragma once

#include <chrono>
#include <cstdint>
#include <vector>

#include "services/forwarding_host.h"
#include "services/frame_input.h"

class ReplayInput final : public ForwardingHost {
 public:
  ReplayInput(Host& inner, std::vector<FrameInput> frames);

  // Frames played so far, and the seconds from the first one's start to the last one shown.
  int64_t FramesPlayed() const { return static_cast<int64_t>(Next_); }
  double Seconds() const;

  void FrameStarting() override;
  FrameInput ReadFrameInput() override;
  void Present(const uint32_t* pixels, int width, int height) override;

 private:
  using Clock = std::chrono::steady_clock;

  std::vector<FrameInput> Frames_;
  size_t Next_ = 0;
  Clock::time_point Start_{};
  Clock::time_point LastShown_{};
};
