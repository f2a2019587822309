// The device's per-pixel arithmetic: bilinear texel fetches with wrap addressing, colour
// modulation by the vertex diffuse, and source-alpha blending. Colours are 0xAARRGGBB and are
// worked two channels at a time (red with blue, alpha with green) in one 32-bit word.
#pragma once

#include <cstdint>

#include "platform/device/device.h"

namespace device_pixel {

// Texel coordinates in fixed point: 16 fractional bits, of which the top 8 weight the filter.
constexpr int kFixedShift = 16;
constexpr int64_t kFixedOne = int64_t{1} << kFixedShift;

constexpr uint32_t kRedBlue = 0x00FF00FFu;
constexpr uint32_t kAlphaGreen = 0xFF00FF00u;

// a + (b - a) * f / 256 per channel, f in 0..256; f 0 gives a exactly, f 256 gives b.
inline uint32_t Lerp(uint32_t a, uint32_t b, uint32_t f) {
  const uint32_t g = 256 - f;
  const uint32_t rb = (((a & kRedBlue) * g + (b & kRedBlue) * f) >> 8) & kRedBlue;
  const uint32_t ag = (((a >> 8) & kRedBlue) * g + ((b >> 8) & kRedBlue) * f) & kAlphaGreen;
  return rb | ag;
}

// The four texels around a sample and their weights (fx, fy: 0..255 of the second texel),
// the two rows already chosen. Down first, then across, rounding down after each step, so the
// rectangle path's vector arithmetic gives the very same colours.
inline uint32_t Filter(const uint32_t* row0, const uint32_t* row1, int x0, int x1, uint32_t fx,
                       uint32_t fy) {
  const uint32_t left = Lerp(row0[x0], row1[x0], fy);
  const uint32_t right = Lerp(row0[x1], row1[x1], fy);
  return Lerp(left, right, fx);
}

// A texel index brought into 0..size-1, as wrap addressing repeats the sheet.
inline int Wrap(int64_t i, int size) {
  if (i >= 0 && i < size) return static_cast<int>(i);  // the usual case, without a division
  const int64_t m = i % size;
  return static_cast<int>(m < 0 ? m + size : m);
}

// A whole bilinear sample at fixed-point texel coordinates (texel centres at whole numbers).
inline uint32_t SampleWrapped(const Texture& texture, int64_t tx, int64_t ty) {
  const int x0 = Wrap(tx >> kFixedShift, texture.Width);
  const int x1 = x0 + 1 == texture.Width ? 0 : x0 + 1;
  const int y0 = Wrap(ty >> kFixedShift, texture.Height);
  const int y1 = y0 + 1 == texture.Height ? 0 : y0 + 1;
  const uint32_t* texels = texture.Texels.data();
  return Filter(texels + static_cast<ptrdiff_t>(y0) * texture.Width,
                texels + static_cast<ptrdiff_t>(y1) * texture.Width, x0, x1,
                static_cast<uint32_t>((tx >> 8) & 0xFF), static_cast<uint32_t>((ty >> 8) & 0xFF));
}

// Colour = texel x diffuse per channel; alpha = texel alpha. A diffuse channel of 255 keeps
// the texel's channel exactly, 0 clears it.
inline uint32_t Modulate(uint32_t texel, uint32_t diffuse) {
  const uint32_t r = (((texel >> 16) & 0xFF) * (((diffuse >> 16) & 0xFF) + 1)) >> 8;
  const uint32_t g = (((texel >> 8) & 0xFF) * (((diffuse >> 8) & 0xFF) + 1)) >> 8;
  const uint32_t b = ((texel & 0xFF) * ((diffuse & 0xFF) + 1)) >> 8;
  return (texel & 0xFF000000u) | (r << 16) | (g << 8) | b;
}

// dst = src x alpha + dst x (1 - alpha), alpha from the source; alpha 255 gives src exactly
// and alpha 0 leaves dst as it was.
inline uint32_t Blend(uint32_t src, uint32_t dst) {
  const uint32_t a = src >> 24;
  return Lerp(dst, src, a + (a >> 7));
}

}  // namespace device_pixel
