// The Inputs module: the mouse position and buttons summed from the mouse's relative events,
// and the keyboard snapshot that KeyDown answers from. Both come from the frame's input record.
#pragma once

#include <cstdint>

#include "services/frame_input.h"

// One mouse event, as the mouse device reports it: an object code and its data.
struct MouseEvent {
  int32_t Code = 0;  // MouseCode below
  int32_t Data = 0;
};

namespace MouseCode {
constexpr int32_t X = 0;         // data: relative motion across
constexpr int32_t Y = 4;         // data: relative motion down
constexpr int32_t Wheel = 8;     // ignored by the game
constexpr int32_t Button0 = 12;  // data non-zero: pressed
constexpr int32_t Button1 = 13;
constexpr int32_t Button2 = 14;  // ignored by the game
}  // namespace MouseCode

class Inputs {
 public:
  float MouseX = 0;
  float MouseY = 0;
  bool MouseButtons[2] = {false, false};
  uint8_t KeyState[256] = {};

  // Applies one mouse event: motion is summed without limit (in double, stored as a float), a
  // button follows its latest event, the wheel and further buttons are ignored.
  void ApplyMouseEvent(const MouseEvent& event);

  // The mouse part of a frame's record, as the mouse device would report it: the motion across,
  // then down (each only when there is some), then each button whose state differs from the
  // previous record's. A button the game sets itself keeps its value until its record changes.
  void ApplyFrameMouse(const FrameInput& in);
  // The keyboard snapshot of a frame's record: Escape down, or every key up.
  void TakeKeyboardSnapshot(const FrameInput& in);

  // True while Key (a DirectInput scan code, 0..255) was down in the latest snapshot.
  bool KeyDown(int32_t Key) const;

 private:
  bool RecordButtons_[2] = {false, false};  // the buttons as the previous record had them
};

// DirectInput scan codes the game uses.
namespace Key {
constexpr int32_t Escape = 1;
}
