// The theatre's game's records, clock and random numbers.
#include "shell/theatre/theatre_host.h"

#include "platform/errors.h"
#include "replay/frame_clock.h"

uint32_t TheatreHost::GetTickCount() {
  return FrameClock(Frame_);
}

void TheatreHost::FrameStarting() {
  if (static_cast<size_t>(Frame_) >= Records_.size()) throw EndProgram{StopCause::InputEnded};
  ++Frame_;
}

FrameInput TheatreHost::ReadFrameInput() {
  if (Frame_ < 1) return {};
  return Records_[static_cast<size_t>(Frame_ - 1)];
}

void TheatreHost::Present(const uint32_t* /*pixels*/, int /*width*/, int /*height*/) {
  // Every finished frame comes here, drawn or not.
  Presented_ = Frame_;
}
