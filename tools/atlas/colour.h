// Colours as the painters mix them: red, green and blue from 0 to 1.
#pragma once

#include <cstdint>

#include "tools/atlas/vec2.h"

struct Colour {
  float R = 0.0f;
  float G = 0.0f;
  float B = 0.0f;
};

// A colour written the usual way, 0xRRGGBB.
constexpr Colour Hex(uint32_t rgb) {
  return {static_cast<float>((rgb >> 16) & 0xFFu) / 255.0f,
          static_cast<float>((rgb >> 8) & 0xFFu) / 255.0f,
          static_cast<float>(rgb & 0xFFu) / 255.0f};
}

inline Colour operator+(Colour a, Colour b) {
  return {a.R + b.R, a.G + b.G, a.B + b.B};
}
inline Colour operator*(Colour a, float s) {
  return {a.R * s, a.G * s, a.B * s};
}
inline Colour operator*(Colour a, Colour b) {
  return {a.R * b.R, a.G * b.G, a.B * b.B};
}
inline Colour Mix(Colour a, Colour b, float t) {
  return {Lerp(a.R, b.R, t), Lerp(a.G, b.G, t), Lerp(a.B, b.B, t)};
}

// Paint with a strength: how much of it covers what lies beneath (0 to 1).
struct Ink {
  Colour C;
  float A = 1.0f;
  Ink(Colour c, float a = 1.0f) : C(c), A(a) {}  // NOLINT: a plain colour is full-strength ink
};
