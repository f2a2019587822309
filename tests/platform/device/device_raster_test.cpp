// The software device on its own: the fill rule shared by the rectangle and triangle paths,
// culling, bilinear filtering with wrap addressing, and colour modulation.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "platform/device/device.h"

namespace {

// With identity transforms a vertex is already in clip space: pixel (px, py) is at
// x = px / 400 - 1, y = 1 - py / 300. Depth 0.5 lies between the planes.
Vertex At(float px, float py, uint32_t colour, float tu = 0, float tv = 0) {
  Vertex v;
  v.x = px / 400 - 1;
  v.y = 1 - py / 300;
  v.z = 0.5f;
  v.color = colour;
  v.tu = tu;
  v.tv = tv;
  return v;
}

// A rectangle as the game draws it: upper left, upper right, lower right, lower left.
std::vector<Vertex> Rect(float x0, float y0, float x1, float y1, uint32_t colour, float u0 = 0,
                         float v0 = 0, float u1 = 1, float v1 = 1) {
  return {At(x0, y0, colour, u0, v0), At(x1, y0, colour, u1, v0), At(x1, y1, colour, u1, v1),
          At(x0, y1, colour, u0, v1)};
}

void DrawFan(Device& device, const std::vector<Vertex>& v) {
  device.DrawPrimitiveUP(PrimitiveType::TriangleFan, static_cast<int>(v.size()) - 2, v.data(),
                         sizeof(Vertex));
}

constexpr uint32_t kHalfRed = 0x80FF0000u;  // blended over black: red 0x80 after one draw
constexpr uint32_t kRgb = 0x00FFFFFFu;

TEST(DeviceFill, RectangleAndItsTwoTrianglesCoverTheSamePixelsOnce) {
  // Edges off the pixel centres; edges and a diagonal through pixel centres (coordinates chosen
  // to come through the transform exactly); one cut by the screen's corner.
  const float rects[][4] = {
      {10.3f, 20.7f, 50.2f, 41.6f}, {12.5f, 37.5f, 212.5f, 187.5f}, {-50, -20, 37.5f, 10}};
  for (const auto& r : rects) {
    Device fast, triangles;
    fast.Clear(0xFF000000u);
    triangles.Clear(0xFF000000u);
    DrawFan(fast, Rect(r[0], r[1], r[2], r[3], kHalfRed));
    const std::vector<Vertex> v = Rect(r[0], r[1], r[2], r[3], kHalfRed);
    DrawFan(triangles, {v[0], v[1], v[2]});
    DrawFan(triangles, {v[0], v[2], v[3]});
    const int left = static_cast<int>(std::ceil(r[0] - 0.5f));
    const int right = static_cast<int>(std::ceil(r[2] - 0.5f));
    const int top = static_cast<int>(std::ceil(r[1] - 0.5f));
    const int bottom = static_cast<int>(std::ceil(r[3] - 0.5f));
    for (int y = 0; y < 600; ++y) {
      for (int x = 0; x < 800; ++x) {
        const bool inside = x >= left && x < right && y >= top && y < bottom;
        const uint32_t expected = inside ? 0x800000u : 0u;
        if ((fast.Pixel(x, y) & kRgb) != expected || (triangles.Pixel(x, y) & kRgb) != expected) {
          ADD_FAILURE() << "pixel " << x << ", " << y << " of the rectangle at " << r[0] << ", "
                        << r[1] << ": " << std::hex << fast.Pixel(x, y) << " / "
                        << triangles.Pixel(x, y);
          x = 800, y = 600;
        }
      }
    }
  }
}

TEST(DeviceFill, TurnedQuadSharesItsDiagonalWithoutGapsOrDoubleBlending) {
  // A diamond, clockwise on screen, whose shared diagonal runs down pixel column 212.
  Device device;
  device.Clear(0xFF000000u);
  DrawFan(device, {At(212.5f, 112.5f, kHalfRed), At(312.5f, 187.5f, kHalfRed),
                   At(212.5f, 262.5f, kHalfRed), At(112.5f, 187.5f, kHalfRed)});
  int covered = 0;
  for (int y = 0; y < 600; ++y) {
    for (int x = 0; x < 800; ++x) {
      const uint32_t p = device.Pixel(x, y) & kRgb;
      ASSERT_TRUE(p == 0 || p == 0x800000u) << x << ", " << y;
      const float d = std::fabs(static_cast<float>(x) - 212) / 100 +
                      std::fabs(static_cast<float>(y) - 187) / 75;
      if (d < 0.99f) {
        ASSERT_EQ(p, 0x800000u) << x << ", " << y;
      }
      if (p == 0x800000u) ++covered;
    }
  }
  EXPECT_NEAR(covered, 15000, 150);  // the diamond's area: 2 x 100 x 75
}

TEST(DeviceFill, CounterClockwiseTrianglesAreCulledAndFarDepthsDraw) {
  Device device;
  device.Clear(0);
  std::vector<Vertex> mirrored = Rect(300, 100, 200, 200, 0xFFFFFFFFu);  // right to left
  DrawFan(device, mirrored);
  DrawFan(device, {mirrored[0], mirrored[2], mirrored[1]});
  EXPECT_EQ(device.Pixel(250, 150), 0u);
  DrawFan(device, {mirrored[0], mirrored[1], mirrored[2]});  // a lone CCW triangle
  EXPECT_EQ(device.Pixel(250, 150), 0u);

  // Clip depth 1 and beyond (past the far plane) are drawn; before the near plane nothing is.
  for (const float z : {1.0f, 1.0001f, -0.25f}) {
    std::vector<Vertex> v = Rect(10, 10, 20, 20, 0xFFFFFFFFu);
    for (Vertex& corner : v) corner.z = z;
    device.Clear(0);
    DrawFan(device, v);
    EXPECT_EQ(device.Pixel(15, 15), z >= 0 ? 0xFFFFFFFFu : 0u) << z;
  }
}

TEST(DeviceTexture, BilinearFilterUsesTexelCentresAndWraps) {
  // Two texels, black then white, stretched over 400 pixels: texel centres at u 0.25 and 0.75.
  const Texture texture{2, 1, {0xFF000000u, 0xFFFFFFFFu}};
  Device device;
  device.SetTexture(0, &texture);
  device.Clear(0);
  DrawFan(device, Rect(0, 0, 400, 10, 0xFFFFFFFFu));
  auto red = [&](int x) { return (device.Pixel(x, 5) >> 16) & 0xFF; };
  EXPECT_EQ(red(100), 0u);    // the black texel's centre
  EXPECT_EQ(red(300), 255u);  // the white texel's centre
  EXPECT_NEAR(red(200), 128, 1);
  EXPECT_NEAR(red(0), 128, 1);  // at the left edge the white texel wraps round and mixes in
  for (int x = 100; x < 300; ++x) EXPECT_LE(red(x), red(x + 1)) << x;

  // Repeated: u 0..4 over 8 pixels puts every pixel centre on a texel centre, black, white,
  // black, ...; over 4 pixels every centre falls between the two texels.
  device.Clear(0);
  DrawFan(device, Rect(0, 20, 8, 30, 0xFFFFFFFFu, 0, 0, 4, 1));
  DrawFan(device, Rect(0, 30, 4, 40, 0xFFFFFFFFu, 0, 0, 4, 1));
  for (int x = 0; x < 8; ++x) {
    EXPECT_EQ((device.Pixel(x, 25) >> 16) & 0xFF, x % 2 ? 255u : 0u) << x;
    if (x < 4) {
      EXPECT_NEAR((device.Pixel(x, 35) >> 16) & 0xFF, 128, 1) << x;
    }
  }
}

TEST(DeviceTexture, RectanglePathAndTrianglePathShadeAlike) {
  // A sheet of varied colours and alphas, magnified, tinted and blended over a coloured
  // background: the rectangle path and the general triangle path (two lone triangles) must
  // agree to within the rounding of their texture coordinates.
  Texture texture{8, 8, std::vector<uint32_t>(64)};
  for (uint32_t i = 0; i < 64; ++i) {
    texture.Texels[i] = ((i * 37u) % 256u) << 24 | ((i * 91u) % 256u) << 16 |
                        ((i * 53u) % 256u) << 8 | ((i * 17u) % 256u);
  }
  for (const uint32_t diffuse : {0x00FFFFFFu, 0x00FF8040u}) {
    Device fast, triangles;
    for (Device* d : {&fast, &triangles}) {
      d->Clear(0xFF204060u);
      d->SetTexture(0, &texture);
    }
    const std::vector<Vertex> v =
        Rect(12.5f, 37.5f, 212.5f, 187.5f, diffuse, 0.1f, 0.05f, 0.9f, 0.95f);
    DrawFan(fast, v);
    DrawFan(triangles, {v[0], v[1], v[2]});
    DrawFan(triangles, {v[0], v[2], v[3]});
    int worst = 0;
    for (int y = 30; y < 200; ++y) {
      for (int x = 0; x < 230; ++x) {
        for (const int shift : {0, 8, 16}) {
          const int a = static_cast<int>((fast.Pixel(x, y) >> shift) & 0xFF);
          const int b = static_cast<int>((triangles.Pixel(x, y) >> shift) & 0xFF);
          worst = std::max(worst, std::abs(a - b));
        }
      }
    }
    EXPECT_LE(worst, 3) << std::hex << diffuse;
    EXPECT_NE(fast.Pixel(100, 100), 0xFF204060u);
  }
}

TEST(DeviceTexture, ColourIsTexelTimesDiffuseAndUntexturedIsDiffuse) {
  const Texture texture{1, 1, {0xFFFF8040u}};
  Device device;
  device.SetAlphaBlend(false);
  device.Clear(0);
  device.SetTexture(0, &texture);
  DrawFan(device, Rect(0, 0, 10, 10, 0x00FF8000u));
  EXPECT_EQ(device.Pixel(5, 5), 0xFFFF4000u);  // alpha from the texel, colour multiplied
  device.SetTexture(0, nullptr);
  DrawFan(device, Rect(20, 0, 30, 10, 0x12345678u));
  EXPECT_EQ(device.Pixel(25, 5), 0x12345678u);
}

}  // namespace
