// A taken-over game's catching up with the frame it was taken at, and its clock and seed after.
#include "replay/theatre_input.h"

#include <utility>

#include "replay/frame_clock.h"

void TheatreInput::CatchUp(std::vector<FrameInput> records, uint32_t seed) {
  Records_ = std::move(records);
  Next_ = 0;
  Seed_ = seed;
  Pending_ = true;
  HandedOver_ = false;
}

uint32_t TheatreInput::GetTickCount() {
  if (!Taking_) return Inner_.GetTickCount();
  // The start-up and the caught-up frames read the frame clock, as the theatre's own game did.
  if (InCatchUp_ || (!HandedOver_ && Next_ == 0)) return FrameClock(static_cast<int64_t>(Next_));
  if (!HandedOver_) {
    // The player's first frame: the clock goes on from the frame clock at the real pace.
    HandedOver_ = true;
    HandedOverAt_ = Inner_.GetTickCount();
    ClockAtHandOver_ = FrameClock(static_cast<int64_t>(Next_));
  }
  return ClockAtHandOver_ + (Inner_.GetTickCount() - HandedOverAt_);
}

void TheatreInput::Randomize() {
  // Every game seeds its generator once, at its start-up: a take-over asked for begins here, and
  // any later game (play again) is the player's own again.
  Taking_ = Pending_;
  Pending_ = false;
  if (!Taking_) {
    Inner_.Randomize();
    return;
  }
  Random_.Seed(Seed_);
}

float TheatreInput::Rnd() {
  return Taking_ ? Random_.Next() : Inner_.Rnd();
}

void TheatreInput::DoEvents() {
  if (!InCatchUp_) Inner_.DoEvents();
}

void TheatreInput::FrameStarting() {
  InCatchUp_ = Taking_ && Next_ < Records_.size();
  if (!InCatchUp_) Inner_.FrameStarting();
}

FrameInput TheatreInput::ReadFrameInput() {
  // A caught-up frame reads one record; should a frame read more, the player's come after.
  if (InCatchUp_ && Next_ < Records_.size()) return Records_[Next_++];
  return Inner_.ReadFrameInput();
}

void TheatreInput::Present(const uint32_t* pixels, int width, int height) {
  // The caught-up frames were shown by the theatre already; the window sees none of them.
  if (InCatchUp_) return;
  Inner_.Present(pixels, width, height);
}
