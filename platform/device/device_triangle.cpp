// The general path: any triangle, clipped at the near plane, culled when it runs
// counter-clockwise on screen, and filled pixel by pixel with perspective-correct texture
// coordinates and colours. The game's own quads take the rectangle path; this one serves
// everything else the device may be given.
#include <algorithm>
#include <cmath>

#include "platform/device/device_pixel.h"
#include "platform/device/device_raster.h"

namespace device_raster {
namespace {
constexpr int kWidth = Device::BackBufferWidth;
constexpr int kHeight = Device::BackBufferHeight;

// A vertex on screen: pixels, and the attributes divided by w for perspective-correct steps.
struct ScreenVertex {
  float X, Y;
  float InvW, U, V, A, R, G, B;
};

ClipVertex Between(const ClipVertex& p, const ClipVertex& q, float t) {
  auto mix = [t](float a, float b) { return a + (b - a) * t; };
  return {mix(p.X, q.X), mix(p.Y, q.Y), mix(p.Z, q.Z), mix(p.W, q.W), mix(p.U, q.U),
          mix(p.V, q.V), mix(p.A, q.A), mix(p.R, q.R), mix(p.G, q.G), mix(p.B, q.B)};
}

// Keeps the part of the triangle at or beyond the near plane (clip z >= 0); nothing is cut at
// the far plane, where the game draws its sprites. Returns the corner count, 0 or 3..4.
int ClipNear(const ClipVertex (&in)[3], ClipVertex (&out)[4]) {
  int n = 0;
  for (int i = 0; i < 3; ++i) {
    const ClipVertex& p = in[i];
    const ClipVertex& q = in[(i + 1) % 3];
    const bool pIn = p.Z >= 0, qIn = q.Z >= 0;
    if (pIn) out[n++] = p;
    if (pIn != qIn) out[n++] = Between(p, q, p.Z / (p.Z - q.Z));
  }
  return n >= 3 ? n : 0;
}

ScreenVertex ToScreen(const ClipVertex& c) {
  const float invW = 1.0f / c.W;
  return {(c.X * invW + 1) * (kWidth / 2.0f),
          (1 - c.Y * invW) * (kHeight / 2.0f),
          invW,
          c.U * invW,
          c.V * invW,
          c.A * invW,
          c.R * invW,
          c.G * invW,
          c.B * invW};
}

float SignedArea(const ScreenVertex& a, const ScreenVertex& b, const ScreenVertex& c) {
  return (b.X - a.X) * (c.Y - a.Y) - (b.Y - a.Y) * (c.X - a.X);
}

// One edge of a clockwise triangle; positive inside. The value is always computed from the
// same end of the edge, so the two triangles that share it get exactly opposite values and
// the fill rule gives each pixel on it to exactly one of them.
struct Edge {
  float AX, AY, DX, DY;
  bool Negate;
  bool Owns;  // a top or left edge: centres exactly on it are inside

  Edge(const ScreenVertex& from, const ScreenVertex& to) {
    const float dx = to.X - from.X, dy = to.Y - from.Y;
    Owns = dy < 0 || (dy == 0 && dx > 0);
    const bool ordered = from.Y < to.Y || (from.Y == to.Y && from.X < to.X);
    const ScreenVertex& a = ordered ? from : to;
    const ScreenVertex& b = ordered ? to : from;
    AX = a.X;
    AY = a.Y;
    DX = b.X - a.X;
    DY = b.Y - a.Y;
    Negate = !ordered;
  }

  float At(float x, float y) const {
    const float e = DX * (y - AY) - DY * (x - AX);
    return Negate ? -e : e;
  }
  bool Inside(float e) const { return e > 0 || (e == 0 && Owns); }
};

uint32_t Channel(float value) {
  return static_cast<uint32_t>(std::clamp(std::lround(value), 0l, 255l));
}

int64_t ToFixed(float texel) {
  if (!(std::fabs(texel) < 1.0e12f)) return 0;
  return static_cast<int64_t>(std::floor(texel * static_cast<float>(device_pixel::kFixedOne)));
}

void FillTriangle(uint32_t* pixels, const ScreenVertex& v0, const ScreenVertex& v1,
                  const ScreenVertex& v2, const Texture* texture, bool blend) {
  const float area = SignedArea(v0, v1, v2);
  if (!(area > 0)) return;
  const float minX = std::fmax(std::ceil(std::fmin(v0.X, std::fmin(v1.X, v2.X)) - 0.5f), 0.0f);
  const float maxX = std::fmin(std::ceil(std::fmax(v0.X, std::fmax(v1.X, v2.X)) - 0.5f),
                               static_cast<float>(kWidth));
  const float minY = std::fmax(std::ceil(std::fmin(v0.Y, std::fmin(v1.Y, v2.Y)) - 0.5f), 0.0f);
  const float maxY = std::fmin(std::ceil(std::fmax(v0.Y, std::fmax(v1.Y, v2.Y)) - 0.5f),
                               static_cast<float>(kHeight));
  if (!(minX < maxX) || !(minY < maxY)) return;

  const Edge e12(v1, v2), e20(v2, v0), e01(v0, v1);
  for (int y = static_cast<int>(minY); y < static_cast<int>(maxY); ++y) {
    const float cy = static_cast<float>(y) + 0.5f;
    uint32_t* out = pixels + static_cast<ptrdiff_t>(y) * kWidth;
    for (int x = static_cast<int>(minX); x < static_cast<int>(maxX); ++x) {
      const float cx = static_cast<float>(x) + 0.5f;
      const float w0 = e12.At(cx, cy), w1 = e20.At(cx, cy), w2 = e01.At(cx, cy);
      if (!e12.Inside(w0) || !e20.Inside(w1) || !e01.Inside(w2)) continue;
      const float l0 = w0 / area, l1 = w1 / area, l2 = w2 / area;
      const float invW = l0 * v0.InvW + l1 * v1.InvW + l2 * v2.InvW;
      auto attribute = [&](float ScreenVertex::*field) {
        return (l0 * (v0.*field) + l1 * (v1.*field) + l2 * (v2.*field)) / invW;
      };
      const uint32_t diffuse =
          Channel(attribute(&ScreenVertex::A)) << 24 | Channel(attribute(&ScreenVertex::R)) << 16 |
          Channel(attribute(&ScreenVertex::G)) << 8 | Channel(attribute(&ScreenVertex::B));
      uint32_t colour = diffuse;
      if (texture != nullptr) {
        const float u = attribute(&ScreenVertex::U), v = attribute(&ScreenVertex::V);
        // Whole sheets repeat, so only the fraction of u and v decides the texel.
        const float tx = (u - std::floor(u)) * static_cast<float>(texture->Width) - 0.5f;
        const float ty = (v - std::floor(v)) * static_cast<float>(texture->Height) - 0.5f;
        colour = device_pixel::Modulate(
            device_pixel::SampleWrapped(*texture, ToFixed(tx), ToFixed(ty)), diffuse);
      }
      if (blend) {
        if ((colour >> 24) == 0) continue;
        colour = device_pixel::Blend(colour, out[x]);
      }
      out[x] = colour;
    }
  }
}
}  // namespace

void DrawTriangle(uint32_t* pixels, const ClipVertex& a, const ClipVertex& b, const ClipVertex& c,
                  const Texture* texture, bool blend) {
  const ClipVertex in[3] = {a, b, c};
  ClipVertex clipped[4];
  const int n = ClipNear(in, clipped);
  for (int i = 0; i < n; ++i) {
    if (!(clipped[i].W > 0)) return;
  }
  if (n == 0) return;
  ScreenVertex corners[4];
  for (int i = 0; i < n; ++i) corners[i] = ToScreen(clipped[i]);
  // The clipped polygon is convex and keeps the triangle's turn; fan it out from corner 0.
  for (int i = 1; i + 1 < n; ++i) {
    FillTriangle(pixels, corners[0], corners[i], corners[i + 1], texture, blend);
  }
}

}  // namespace device_raster
