// Value noise on a hashed integer lattice, blended with a smooth curve between lattice points.
#include "tools/atlas/noise.h"

#include <cmath>

namespace {

// Unsigned arithmetic wraps, so negative coordinates hash predictably too. The low 16 bits give a
// value from 0 to 1, both included.
float Lattice(int32_t x, int32_t y, uint32_t seed) {
  uint32_t h = static_cast<uint32_t>(x) * 0x8da6b343u ^ static_cast<uint32_t>(y) * 0xd8163841u ^
               seed * 0xcb1ab31fu;
  h ^= h >> 13;
  h *= 0x5bd1e995u;
  h ^= h >> 15;
  return static_cast<float>(h & 0xFFFFu) / 65535.0f;
}

}  // namespace

float ValueNoise(Vec2 p, uint32_t seed) {
  // Floor, not truncation, keeps the fraction in range below zero: -0.25 gives cell -1 and
  // fraction 0.75.
  const float fx = std::floor(p.X);
  const float fy = std::floor(p.Y);
  const auto x = static_cast<int32_t>(fx);
  const auto y = static_cast<int32_t>(fy);
  const float tx = SmoothStep(0.0f, 1.0f, p.X - fx);
  const float ty = SmoothStep(0.0f, 1.0f, p.Y - fy);
  const float top = Lerp(Lattice(x, y, seed), Lattice(x + 1, y, seed), tx);
  const float bottom = Lerp(Lattice(x, y + 1, seed), Lattice(x + 1, y + 1, seed), tx);
  return Lerp(top, bottom, ty);
}

// Needs at least one octave, as the sum is divided by the total weight. Three octaves weigh 0.5 +
// 0.25 + 0.125 = 0.875, and the division brings the result back to the range of a single octave.
float Turbulence(Vec2 p, int octaves, uint32_t seed) {
  float sum = 0.0f;
  float weight = 0.5f;
  float total = 0.0f;
  for (int i = 0; i < octaves; ++i) {
    // Octave i uses seed + i, so calls with neighbouring seeds share some lattices.
    sum += ValueNoise(p, seed + static_cast<uint32_t>(i)) * weight;
    total += weight;
    p = p * 2.03f;
    weight *= 0.5f;
  }
  return sum / total;
}
