// The Inputs module: the mouse position and buttons summed from the mouse's relative events,
// and the keyboard snapshot that KeyDown answers from.
#pragma once

#include <cstdint>

#include "platform/host.h"

class Inputs {
 public:
  float MouseX = 0;
  float MouseY = 0;
  bool MouseButtons[2] = {false, false};
  uint8_t KeyState[256] = {};

  // Applies one buffered mouse event: motion is summed without limit (in double, stored as a
  // float), a button follows its latest event, the wheel and further buttons are ignored.
  void ApplyMouseEvent(const MouseEvent& event);

  // True while Key (a DirectInput scan code, 0..255) was down in the latest snapshot.
  bool KeyDown(int32_t Key) const;
};

// DirectInput scan codes the game uses.
namespace Key {
constexpr int32_t Escape = 1;
}
