// The game's random generator: a seeded standard engine; each number is 24 random bits scaled
// into [0, 1), so every value is exactly representable as a float.
#pragma once

#include <cstdint>
#include <random>

class Random {
 public:
  explicit Random(uint32_t seed = 1) : Engine_(seed) {}
  void Seed(uint32_t seed) { Engine_.seed(seed); }
  float Next() { return static_cast<float>(Engine_() >> 8) * (1.0f / 16777216.0f); }

 private:
  std::mt19937 Engine_;
};
