// Premultiplied painting and the final flattening of the atlas into opaque texels and key green.
#include "tools/atlas/canvas.h"

#include <algorithm>
#include <cmath>

namespace {

// Texels painted less than this much stay transparent; the rest become fully opaque.
constexpr float kOpaqueFrom = 0.3f;
// What a partly covered edge texel is filled up with: almost black, so edges darken.
constexpr Colour EdgeDark{0.02f, 0.02f, 0.035f};

uint8_t ToByte(float v) {
  return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

}  // namespace

Canvas::Canvas(int width, int height)
    : Width_(width), Height_(height), Texels_(static_cast<size_t>(width * height)) {}

void Canvas::Blend(int x, int y, const Ink& ink, float coverage) {
  Texel& texel = At(x, y);
  const float a = std::clamp(ink.A * coverage, 0.0f, 1.0f);
  texel.Premultiplied = ink.C * a + texel.Premultiplied * (1.0f - a);
  texel.A = a + texel.A * (1.0f - a);
}

void Canvas::Glow(int x, int y, Colour light) {
  Texel& texel = At(x, y);
  texel.Premultiplied = texel.Premultiplied + light;
  // Bright light is opaque; the faint fringe of a glow stays transparent, so that a glow does
  // not wrap its sprite in a wide black box.
  const float brightness = std::max({light.R, light.G, light.B});
  texel.A = std::max(texel.A, std::min(brightness * 4.0f, 1.0f));
}

std::array<uint8_t, 4> Canvas::Straight(int x, int y) const {
  const auto toByte = [](float v) {
    return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
  };
  const float a = std::min(Coverage(x, y), 1.0f);
  const Colour c = a > 0.0f ? Premultiplied(x, y) * (1.0f / a) : Colour{};
  return {toByte(c.R), toByte(c.G), toByte(c.B), toByte(a)};
}

std::array<uint8_t, 3> Canvas::Finished(int x, int y) const {
  const Texel& texel = At(x, y);
  if (texel.A < kOpaqueFrom) return KeyGreen;
  const Colour c = texel.Premultiplied + EdgeDark * (1.0f - texel.A);
  std::array<uint8_t, 3> rgb{ToByte(c.R), ToByte(c.G), ToByte(c.B)};
  if (rgb == KeyGreen) rgb[1] = 254;  // a sprite's own green must never read as the key
  return rgb;
}
