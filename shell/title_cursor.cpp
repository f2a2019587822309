// The motion that puts the title's cursor on a place.
#include "shell/title_cursor.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "objects/support.h"
#include "services/world_view.h"

namespace {
constexpr double kPictureWidth = 800.0;
constexpr double kPictureHeight = 600.0;

// Whole units from the cursor's coordinate to the wanted one, held within the record's 32 bits
// however far the mouse has run the cursor off.
int32_t Towards(double wanted, float now) {
  const double step = std::round(wanted - static_cast<double>(now));
  constexpr double kLow = std::numeric_limits<int32_t>::min();
  constexpr double kHigh = std::numeric_limits<int32_t>::max();
  return static_cast<int32_t>(std::clamp(step, kLow, kHigh));
}
}  // namespace

AddedInput MotionOntoStart(const Form1& form, const Inputs& in) {
  // The button's resting X is kept in its angle; its hovered place overlaps the same centre.
  const GameObject& start = *form.StartButton;
  return {Towards(start.Angle(), in.MouseX), Towards(start.Y(), in.MouseY), true};
}

AddedInput MotionToSpot(PointerSpot spot, const Inputs& in) {
  // The pixel's centre, in the world as the fixed camera shows it.
  const double x = (spot.X + 0.5 - kPictureWidth / 2) * kWorldHalfView / (kPictureWidth / 2);
  const double y = (spot.Y + 0.5 - kPictureHeight / 2) * kWorldHalfView / (kPictureHeight / 2);
  return {Towards(x, in.MouseX), Towards(y, in.MouseY), false};
}

bool CursorOnQuit(const Form1& form) {
  return Collide(*form.Player, *form.QuitButton);
}
