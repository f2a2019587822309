// Mouse event application and the keyboard look-up.
#include "platform/inputs.h"

#include <string>

#include "platform/errors.h"

// Folds relative mouse events into a running position and two button flags, and answers key
// queries from the stored snapshot; neither method resets that state.
void Inputs::ApplyMouseEvent(const MouseEvent& event) {
  switch (event.Code) {
    case MouseCode::X:
      MouseX = static_cast<float>(static_cast<double>(MouseX) + event.Data);
      break;
    case MouseCode::Y:
      MouseY = static_cast<float>(static_cast<double>(MouseY) + event.Data);
      break;
    case MouseCode::Button0:
      MouseButtons[0] = event.Data != 0;
      break;
    case MouseCode::Button1:
      MouseButtons[1] = event.Data != 0;
      break;
    default:
      break;  // the wheel and further buttons change nothing
  }
}

bool Inputs::KeyDown(int32_t Key) const {
  // Checked before indexing, because a key outside 0..255 would read beyond KeyState; it throws
  // instead.
  if (Key < 0 || Key > 255) {
    throw RuntimeError("Subscript out of range (key " + std::to_string(Key) + ")");
  }
  return KeyState[Key] != 0;
}
