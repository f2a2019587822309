// The clock of a game that runs away from the player's real time (a recording watched, sought
// through or caught up with): each frame reads 1/60 s after the one before, the same all through
// the frame, as the headless host's clock does, so a frame's picture is the same however it was
// reached.
#pragma once

#include <cstdint>

inline uint32_t FrameClock(int64_t framesBegun) {
  return 100000u + static_cast<uint32_t>(framesBegun * 1000 / 60);
}
