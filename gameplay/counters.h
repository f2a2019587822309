// Whole-number helpers for the game's counters: a checked step for counters that normal play
// never drives to the 32-bit limit, a saturating sum for the experience counter, a checked
// subscript, and the row of the enemy type table that a wave is built from.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <limits>

#include "platform/errors.h"

// Adds 1, stopping the game with an overflow error at the 32-bit limit (never reached in play).
inline int32_t CheckedIncrement(int32_t value) {
  if (value == std::numeric_limits<int32_t>::max()) throw RuntimeError("Overflow");
  return value + 1;
}

// Adds delta, holding the result at the 32-bit limits instead of overflowing. Experience can
// pile up without bound when a lost ship sits where power-ups keep falling.
inline int32_t SaturatingAdd(int32_t value, int32_t delta) {
  const int64_t sum = static_cast<int64_t>(value) + static_cast<int64_t>(delta);
  if (sum > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
  if (sum < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(sum);
}

// Element index of a pool or table, stopping the game with a subscript error outside it.
template <typename T, size_t N>
T& At(std::array<T, N>& pool, int32_t index) {
  if (index < 0 || static_cast<size_t>(index) >= N) throw RuntimeError("Subscript out of range");
  return pool[static_cast<size_t>(index)];
}

// The enemy type row of a wave: waves 1 to 10 use their own row, later waves go round the
// table again (wave 11 is type 1, waves 19 and 20 the empty rows). Wave 0, before the first
// spawn, is row 0. The boss comes whenever the row is 8.
inline int32_t WaveRow(int32_t wave) {
  if (wave <= 0) return 0;
  return (wave - 1) % 10 + 1;
}

constexpr int32_t kBossRow = 8;
