// The recording's records in place of the player's.
#include "replay/replay_input.h"

#include <utility>

#include "platform/errors.h"

// Feeds a recording to the game frame by frame: FrameStarting checks that a record is left,
// ReadFrameInput hands it out and moves on, and Present notes the time.
ReplayInput::ReplayInput(Host& inner, std::vector<FrameInput> frames)
    : ForwardingHost(inner), Frames_(std::move(frames)) {}

double ReplayInput::Seconds() const {
  return std::chrono::duration<double>(LastShown_ - Start_).count();
}

void ReplayInput::FrameStarting() {
  Inner_.FrameStarting();
  if (Next_ >= Frames_.size()) throw EndProgram{StopCause::InputEnded};
  if (Next_ == 0) Start_ = LastShown_ = Clock::now();
}

FrameInput ReplayInput::ReadFrameInput() {
  // The player's mouse is drained and ignored; their Escape ends the program.
  const FrameInput live = Inner_.ReadFrameInput();
  if (live.esc) throw EndProgram{StopCause::PlayerQuit};
  return Frames_[Next_++];
}

void ReplayInput::Present(const uint32_t* pixels, int width, int height) {
  Inner_.Present(pixels, width, height);
  LastShown_ = Clock::now();
}
