// SdlEvents: the window's event pump. Mouse motion and buttons are buffered in arrival order as
// DirectInput-style events until the frame reads them; closing the window ends the program;
// while the window is away from the front or minimised, no frame begins and the mouse is let go.
#pragma once

#include <SDL.h>

#include <array>

#include "platform/host.h"

class SdlEvents {
 public:
  // The most mouse events kept between two frames, as the mouse device's buffer.
  static constexpr int kCapacity = 10000;

  // Captures the mouse (relative mode, pointer hidden) once the window is on screen.
  void Capture();
  // Handles every pending event; throws EndProgram when the window was closed.
  void Pump();
  // Pumps, then while the window is not in front or is minimised waits for it to come back,
  // with the mouse released meanwhile.
  void WaitUntilActive();
  // Moves the buffered mouse events, oldest first, into buffer; returns how many.
  int DrainMouse(MouseEvent* buffer, int capacity);

 private:
  void Handle(const SDL_Event& event);
  void Push(int32_t code, int32_t data);
  void SetCaptured(bool captured);

  std::array<MouseEvent, kCapacity> Mouse_{};
  int Pending_ = 0;
  bool ButtonDown_[2] = {false, false};
  bool Focused_ = true;
  bool Minimised_ = false;
  bool Captured_ = false;
};
