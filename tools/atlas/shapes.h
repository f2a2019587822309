// Outlines as signed distances in design units: negative inside, zero on the edge, positive
// outside. Painters combine them with min (union), max (intersection) and Subtract.
#pragma once

#include <algorithm>
#include <cmath>
#include <initializer_list>

#include "tools/atlas/vec2.h"

inline float Circle(Vec2 p, Vec2 centre, float radius) {
  return Length(p - centre) - radius;
}

// Close to the true distance near the edge, which is all the edge shading and anti-aliasing use.
inline float Ellipse(Vec2 p, Vec2 centre, Vec2 radii) {
  const Vec2 q{(p.X - centre.X) / radii.X, (p.Y - centre.Y) / radii.Y};
  const float k = Length(q);
  if (k < 1e-6f) return -std::min(radii.X, radii.Y);
  const Vec2 gradient{q.X / radii.X, q.Y / radii.Y};
  return (k - 1.0f) * k / std::max(Length(gradient), 1e-6f);
}

// A rectangle with rounded corners; half gives its half-extents, radius its corner rounding.
inline float Box(Vec2 p, Vec2 centre, Vec2 half, float radius = 0.0f) {
  const Vec2 q{std::fabs(p.X - centre.X) - half.X + radius,
               std::fabs(p.Y - centre.Y) - half.Y + radius};
  const Vec2 outside{std::max(q.X, 0.0f), std::max(q.Y, 0.0f)};
  return Length(outside) + std::min(std::max(q.X, q.Y), 0.0f) - radius;
}

// A stroke from a to b, round at both ends.
inline float Capsule(Vec2 p, Vec2 a, Vec2 b, float radius) {
  const Vec2 ab = b - a;
  const float t = Clamp01(Dot(p - a, ab) / std::max(Dot(ab, ab), 1e-6f));
  return Length(p - (a + ab * t)) - radius;
}

// A stroke that narrows from radius ra at a to radius rb at b.
inline float Taper(Vec2 p, Vec2 a, Vec2 b, float ra, float rb) {
  const Vec2 ab = b - a;
  const float t = Clamp01(Dot(p - a, ab) / std::max(Dot(ab, ab), 1e-6f));
  return Length(p - (a + ab * t)) - Lerp(ra, rb, t);
}

// Any simple polygon, corners in order (either winding).
template <class Points>
float Polygon(Vec2 p, const Points& points) {
  const auto begin = std::begin(points);
  const auto count = static_cast<long>(std::size(points));
  float best = 1e30f;
  bool inside = false;
  for (long i = 0, j = count - 1; i < count; j = i++) {
    const Vec2 a = *(begin + i);
    const Vec2 b = *(begin + j);
    const Vec2 e = b - a;
    const Vec2 w = p - a;
    const float t = Clamp01(Dot(w, e) / std::max(Dot(e, e), 1e-9f));
    best = std::min(best, Length(w - e * t));
    if ((a.Y > p.Y) != (b.Y > p.Y) && p.X < (b.X - a.X) * (p.Y - a.Y) / (b.Y - a.Y) + a.X) {
      inside = !inside;
    }
  }
  return inside ? -best : best;
}
inline float Polygon(Vec2 p, std::initializer_list<Vec2> points) {
  return Polygon<std::initializer_list<Vec2>>(p, points);
}

inline float Subtract(float shape, float cut) {
  return std::max(shape, -cut);
}
// A union whose seam is filled in smoothly over about k units: hulls that grow into each other.
inline float SmoothUnion(float a, float b, float k) {
  const float h = Clamp01(0.5f + 0.5f * (b - a) / k);
  return Lerp(b, a, h) - k * h * (1.0f - h);
}
// A hollow band of the given thickness around a shape's edge.
inline float Ring(float shape, float thickness) {
  return std::fabs(shape) - thickness * 0.5f;
}
