// The folding of a frame's events into its input record.
#include "hosts/input/frame_input_fold.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {
int32_t Saturate(int64_t sum) {
  constexpr int64_t kLow = std::numeric_limits<int32_t>::min();
  constexpr int64_t kHigh = std::numeric_limits<int32_t>::max();
  return static_cast<int32_t>(std::clamp(sum, kLow, kHigh));
}

// The whole units of carry plus motion times scale; the fraction stays in carry. Motion far
// past the 32-bit range is held there before it is added, like the sums.
int64_t Scaled(int32_t motion, double scale, double& carry) {
  const double wanted = std::clamp(carry + static_cast<double>(motion) * scale, -4.0e9, 4.0e9);
  const double whole = std::trunc(wanted);
  carry = wanted - whole;
  return static_cast<int64_t>(whole);
}
}  // namespace

void FrameInputFold::SetMotionScale(double scale) {
  Scale_ = scale;
  CarryX_ = CarryY_ = 0.0;
}

void FrameInputFold::AddMotion(int32_t dx, int32_t dy) {
  AddMotionAt(dx, dy, Scale_);
}

void FrameInputFold::AddMotionAt(int32_t dx, int32_t dy, double scale) {
  // At a scale of 1 the motion goes in exactly as reported.
  const int64_t x = scale == 1.0 ? dx : Scaled(dx, scale, CarryX_);
  const int64_t y = scale == 1.0 ? dy : Scaled(dy, scale, CarryY_);
  // Kept within 32 bits at every step, so even an endless stream of motion cannot overflow.
  Dx_ = Saturate(Dx_ + x);
  Dy_ = Saturate(Dy_ + y);
}

void FrameInputFold::SetButton(int button, bool down) {
  if (button < 0 || button > 1) return;
  const auto i = static_cast<size_t>(button);
  if (down) Pressed_[i] = true;
  Held_[i] = down;
}

void FrameInputFold::PressEscape() {
  EscapePressed_ = true;
}

void FrameInputFold::ReleaseButtons() {
  Held_[0] = false;
  Held_[1] = false;
}

FrameInput FrameInputFold::Take(bool escapeHeld) {
  FrameInput in;
  in.dx = static_cast<int32_t>(Dx_);
  in.dy = static_cast<int32_t>(Dy_);
  in.b0 = Held_[0] || Pressed_[0];
  in.b1 = Held_[1] || Pressed_[1];
  in.esc = escapeHeld || EscapePressed_;
  Dx_ = 0;
  Dy_ = 0;
  Pressed_[0] = false;
  Pressed_[1] = false;
  EscapePressed_ = false;
  return in;
}
