// The frame's input record applied to the mouse and keyboard state, and the keyboard look-up.
#include "services/inputs.h"

#include <string>

#include "platform/errors.h"

void Inputs::ApplyMouseEvent(const MouseEvent& event) {
  switch (event.Code) {
    case MouseCode::X:
      // The sum is made in double so that a large int32 motion enters it exactly; the result is
      // rounded to float once, when stored.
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

void Inputs::ApplyFrameMouse(const FrameInput& in) {
  // DirectInput's pressed and released button data.
  constexpr int32_t kPressed = 0x80;
  constexpr int32_t kReleased = 0;
  if (in.dx != 0) ApplyMouseEvent({MouseCode::X, in.dx});
  if (in.dy != 0) ApplyMouseEvent({MouseCode::Y, in.dy});
  // Compared with the previous record, not with MouseButtons: a button held for three frames makes
  // one event, on the first. If the game clears MouseButtons[0] meanwhile, it stays clear until
  // the record shows a release and a new press.
  if (in.b0 != RecordButtons_[0])
    ApplyMouseEvent({MouseCode::Button0, in.b0 ? kPressed : kReleased});
  if (in.b1 != RecordButtons_[1])
    ApplyMouseEvent({MouseCode::Button1, in.b1 ? kPressed : kReleased});
  RecordButtons_[0] = in.b0;
  RecordButtons_[1] = in.b1;
}

void Inputs::TakeKeyboardSnapshot(const FrameInput& in) {
  // Clearing first lets a key released since the last snapshot read as up.
  for (uint8_t& key : KeyState) key = 0;
  if (in.esc) KeyState[Key::Escape] = 0x80;
}

bool Inputs::KeyDown(int32_t Key) const {
  // Keeps the index inside KeyState's 256 entries: 255 is answered, 256 and -1 throw.
  if (Key < 0 || Key > 255) {
    throw RuntimeError("Subscript out of range (key " + std::to_string(Key) + ")");
  }
  return KeyState[Key] != 0;
}
