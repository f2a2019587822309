// A point or direction in a sprite's design space, with the few operations the painters use.
#pragma once

#include <algorithm>
#include <cmath>

struct Vec2 {
  float X = 0.0f;
  float Y = 0.0f;
};

inline Vec2 operator+(Vec2 a, Vec2 b) {
  return {a.X + b.X, a.Y + b.Y};
}
inline Vec2 operator-(Vec2 a, Vec2 b) {
  return {a.X - b.X, a.Y - b.Y};
}
inline Vec2 operator-(Vec2 a) {
  return {-a.X, -a.Y};
}
inline Vec2 operator*(Vec2 a, float s) {
  return {a.X * s, a.Y * s};
}
inline Vec2 operator*(float s, Vec2 a) {
  return {a.X * s, a.Y * s};
}
inline Vec2 operator/(Vec2 a, float s) {
  return {a.X / s, a.Y / s};
}
inline float Dot(Vec2 a, Vec2 b) {
  return a.X * b.X + a.Y * b.Y;
}
inline float Cross(Vec2 a, Vec2 b) {
  return a.X * b.Y - a.Y * b.X;
}
inline float Length(Vec2 a) {
  return std::sqrt(Dot(a, a));
}
inline Vec2 Normalized(Vec2 a) {
  const float length = Length(a);
  return length > 1e-6f ? a / length : Vec2{0.0f, 0.0f};
}
// Folds the left half onto the right: shapes that are symmetric about the vertical axis.
inline Vec2 MirrorX(Vec2 a) {
  return {std::fabs(a.X), a.Y};
}
// Turns a point by an angle in radians (y grows downwards, so positive turns clockwise).
inline Vec2 Rotated(Vec2 a, float angle) {
  const float c = std::cos(angle);
  const float s = std::sin(angle);
  return {a.X * c - a.Y * s, a.X * s + a.Y * c};
}

inline float Clamp01(float v) {
  return std::clamp(v, 0.0f, 1.0f);
}
inline float Lerp(float a, float b, float t) {
  return a + (b - a) * t;
}
inline float SmoothStep(float edge0, float edge1, float v) {
  const float t = Clamp01((v - edge0) / (edge1 - edge0));
  return t * t * (3.0f - 2.0f * t);
}
