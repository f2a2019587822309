// The pointer's place turned into the frame's motion.
#include "hosts/input/absolute_pointer.h"

#include <algorithm>
#include <cmath>

#include "services/world_view.h"

namespace {
// The whole units of carry plus travel; the fraction stays in carry.
int32_t Whole(double travel, double& carry) {
  // Held well inside the int32_t range, since casting a larger double would be undefined.
  const double wanted = std::clamp(carry + travel, -1.0e9, 1.0e9);
  // Truncation goes toward zero, so both directions behave alike: travels of 0.6 and 0.6 give 0,
  // then 1 with 0.2 carried.
  const double whole = std::trunc(wanted);
  carry = wanted - whole;
  return static_cast<int32_t>(whole);
}
}  // namespace

void AbsolutePointer::Forget() {
  Known_ = false;
  CarryX_ = CarryY_ = 0.0;
}

PointerTravel AbsolutePointer::Read(int x, int y, int shownWidth, int shownHeight) {
  const bool mouseMoved = RelativeNow_ || RelativeBefore_;
  RelativeBefore_ = RelativeNow_;
  RelativeNow_ = false;
  const bool known = Known_;
  const int fromX = X_;
  const int fromY = Y_;
  // Stored before the early return below, so travel that is skipped is dropped, not counted by the
  // next reading.
  Known_ = true;
  X_ = x;
  Y_ = y;
  if (!known || mouseMoved || shownWidth <= 0 || shownHeight <= 0) return {};
  const double acrossPerPixel = 2.0 * kWorldHalfView / shownWidth;
  const double downPerPixel = 2.0 * kWorldHalfView / shownHeight;
  return {Whole((x - fromX) * acrossPerPixel, CarryX_), Whole((y - fromY) * downPerPixel, CarryY_)};
}
