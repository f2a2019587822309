// Bevel lighting: the surface rises like a quarter circle from the edge to a flat top, and is lit
// by one light from the upper left with a soft highlight.
#include "tools/atlas/shading.h"

#include <algorithm>
#include <cmath>

namespace {

struct Vec3 {
  float X, Y, Z;
};

Vec3 Normalized3(Vec3 v) {
  const float length = std::sqrt(v.X * v.X + v.Y * v.Y + v.Z * v.Z);
  return {v.X / length, v.Y / length, v.Z / length};
}

float Dot3(Vec3 a, Vec3 b) {
  return a.X * b.X + a.Y * b.Y + a.Z * b.Z;
}

}  // namespace

Colour ShadeRaised(Colour base, float depth, Vec2 outward, const Finish& finish) {
  // Slope of the rounded edge: steep at the rim, flat from Bevel inward.
  const float t = std::clamp(depth / std::max(finish.Bevel, 1e-3f), 0.0f, 1.0f);
  const float u = 1.0f - t;
  const float slope = u / std::sqrt(std::max(1.0f - u * u, 0.04f));
  const Vec3 normal = Normalized3({outward.X * slope, outward.Y * slope, 1.0f});
  const Vec3 light = Normalized3({-0.55f, -0.75f, 0.9f});
  const float diffuse = std::max(Dot3(normal, light), 0.0f);
  // Highlight from the half-way vector between the light and the viewer.
  const Vec3 half = Normalized3({light.X, light.Y, light.Z + 1.0f});
  const float highlight = std::pow(std::max(Dot3(normal, half), 0.0f), 24.0f) * finish.Shine;
  const float lit = finish.Ambient + (1.0f - finish.Ambient) * 1.25f * diffuse;
  return base * lit + Colour{1.0f, 1.0f, 1.0f} * highlight;
}
