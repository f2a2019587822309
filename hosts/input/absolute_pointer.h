// AbsolutePointer: steering with a pointer that tells where it is rather than how far it moved (a
// pointer warped by a tool, a tablet, a remote desktop, a virtual machine's integrated mouse).
// Its place on the screen, read at each frame's start, becomes the frame's motion: its travel
// since the last reading, in world units of the picture as shown, so the ship follows the pointer
// across the picture. A mouse moves the pointer too, but it also reports its own relative motion,
// the exact one: while that comes (in this frame or the one before, since a reading and the
// motion it shows may fall a frame apart) the pointer's travel is not counted again. Plain C++.
#pragma once

#include <cstdint>

struct PointerTravel {
  int32_t dx = 0;
  int32_t dy = 0;
  bool operator==(const PointerTravel&) const = default;
};

class AbsolutePointer {
 public:
  // The next reading starts afresh: the pointer was let go and held again, or the window changed
  // (its size, its mode), which may move the pointer without the player.
  void Forget();
  // The mouse reported relative motion since the last reading.
  void RelativeMotion() { RelativeNow_ = true; }
  // The pointer at (x, y) on the screen, over a picture shown shownWidth x shownHeight pixels:
  // the travel no relative motion explains, in whole world units, the fractions carried on.
  PointerTravel Read(int x, int y, int shownWidth, int shownHeight);

 private:
  bool Known_ = false;
  int X_ = 0;
  int Y_ = 0;
  bool RelativeNow_ = false;
  bool RelativeBefore_ = false;
  double CarryX_ = 0.0;
  double CarryY_ = 0.0;
};
