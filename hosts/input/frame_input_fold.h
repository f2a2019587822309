// FrameInputFold: gathers what the window's events say between two frames into the next
// frame's input record. Motion is summed; buttons and Escape count as they stand when the
// record is taken, except that one pressed since the last record is down in this record even
// if it was let go again, so a click or tap shorter than a frame is never lost (it is seen
// down for one frame). Both hosts fold through it (SdlEvents, WebHost); the devices that steer
// beside the mouse (a gamepad, the steering keys) add to the record it gives, through
// DeviceSteering, in each host's ReadFrameInput.
//
// The events are kept as one record, not as a buffer of events, so nothing is ever dropped and
// no buffer size has to be agreed between the host and the game.
#pragma once

#include <cstdint>

#include "services/frame_input.h"

class FrameInputFold {
 public:
  // Relative mouse motion, times the mouse speed; the sums saturate at the 32-bit limits.
  void AddMotion(int32_t dx, int32_t dy);
  // The player's mouse speed (1: as the mouse reports it). Scaled motion goes into the record
  // in whole units, the fractions carried to the next motion, so a slow mouse still creeps and
  // every record stays whole numbers the game and a replay read alike.
  void SetMotionScale(double scale);
  // Motion in other units than the mouse's, times scale in place of the mouse speed (the page's
  // free pointer before the lock, in CSS pixels, times picture pixels per CSS pixel); the same
  // carried fractions and saturating sums.
  void AddMotionAt(int32_t dx, int32_t dy, double scale);
  // A mouse button (0 the primary, 1 the secondary) went down or up.
  void SetButton(int button, bool down);
  // Escape went down (auto-repeats included; they change nothing).
  void PressEscape();
  // The buttons are let go without their release arriving (the window lost the front).
  void ReleaseButtons();

  // The record of everything since the last one, with Escape as the keyboard has it now; starts
  // the next record.
  FrameInput Take(bool escapeHeld);

 private:
  double Scale_ = 1.0;
  double CarryX_ = 0.0;
  double CarryY_ = 0.0;
  int64_t Dx_ = 0;
  int64_t Dy_ = 0;
  bool Held_[2] = {false, false};
  bool Pressed_[2] = {false, false};  // went down since the last record
  bool EscapePressed_ = false;
};
