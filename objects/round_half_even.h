// The game's one rounding of a real to a whole number, shared by the game and the platform.
#pragma once

#include <cmath>
#include <cstdint>

// The nearest whole number, halves to the even neighbour (the default rounding mode), as a
// 32-bit integer, so never -0. Callers that must not wrap test the range first.
inline int32_t RoundHalfEven(float value) {
  return static_cast<int32_t>(std::lrint(value));
}
