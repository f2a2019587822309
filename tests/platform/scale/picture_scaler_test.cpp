// The CPU presenter's scaler: where the picture goes on the screen, whole-number factors as
// exact replication, and the mixing of border pixels at other sizes.
#include "platform/scale/picture_scaler.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

namespace {
// A picture whose every pixel differs from its neighbours in every channel.
std::vector<uint32_t> Pattern(int width, int height) {
  std::vector<uint32_t> pixels(static_cast<size_t>(width * height));
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const auto v = static_cast<uint32_t>((x * 37 + y * 101) & 0xFF);
      pixels[static_cast<size_t>(y * width + x)] =
          0xFF000000u | v << 16 | ((v * 3) & 0xFF) << 8 | ((v * 7 + 11) & 0xFF);
    }
  }
  return pixels;
}

std::vector<uint32_t> Scaled(const std::vector<uint32_t>& source, int sourceWidth, int sourceHeight,
                             int width, int height, int pitch) {
  PictureScaler scaler;
  scaler.Plan(sourceWidth, sourceHeight, width, height);
  // A destination wider than the picture, filled with a marker that must survive beside it.
  std::vector<uint32_t> out(static_cast<size_t>(pitch * height), 0xDEADBEEFu);
  scaler.Scale(source.data(), sourceWidth, out.data(), pitch);
  return out;
}

uint8_t Channel(uint32_t pixel, int shift) {
  return static_cast<uint8_t>(pixel >> shift);
}
}  // namespace

TEST(FitPicture, FillsAScreenOfTheSameAspectAndCentresOtherwise) {
  struct Case {
    int screenWidth, screenHeight;
    PictureRect expected;
  };
  const Case cases[] = {
      {800, 600, {0, 0, 800, 600}},       {1024, 768, {0, 0, 1024, 768}},
      {1920, 1080, {240, 0, 1440, 1080}}, {3840, 2160, {480, 0, 2880, 2160}},
      {1280, 1024, {0, 32, 1280, 960}},   {640, 400, {53, 0, 533, 400}},
      {1601, 1201, {0, 0, 1601, 1201}},   {801, 2000, {0, 699, 801, 601}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FitPicture(800, 600, c.screenWidth, c.screenHeight), c.expected)
        << c.screenWidth << "x" << c.screenHeight;
  }
}

TEST(PictureScaler, OneToOneIsACopy) {
  const auto source = Pattern(13, 7);
  const auto out = Scaled(source, 13, 7, 13, 7, 13);
  EXPECT_EQ(out, source);
}

TEST(PictureScaler, WholeNumberFactorsReplicateEveryPixelExactly) {
  const auto source = Pattern(9, 5);
  for (const int factor : {2, 3, 4}) {
    const int pitch = 9 * factor + 3;
    const auto out = Scaled(source, 9, 5, 9 * factor, 5 * factor, pitch);
    for (int y = 0; y < 5 * factor; ++y) {
      for (int x = 0; x < pitch; ++x) {
        const uint32_t expected =
            x < 9 * factor ? source[static_cast<size_t>(y / factor * 9 + x / factor)] : 0xDEADBEEFu;
        ASSERT_EQ(out[static_cast<size_t>(y * pitch + x)], expected)
            << "factor " << factor << " at " << x << "," << y;
      }
    }
  }
}

TEST(PictureScaler, OtherFactorsMixOnlyTheBorderPixels) {
  // 800 -> 1440 (1080p): each source pixel covers 1.8 screen pixels. Screen pixel 0 is all
  // source 0, screen 1 is 0.8 of source 0 and 0.2 of source 1, screen 2 all source 1, screen 3
  // 0.6 of source 1 and 0.4 of source 2.
  const ScaleTaps taps = PlanTaps(800, 1440);
  ASSERT_EQ(taps.First.size(), 1440u);
  EXPECT_EQ(taps.First[0], 0);
  EXPECT_EQ(taps.Weight[0], 0u);
  EXPECT_EQ(taps.First[1], 0);
  EXPECT_EQ(taps.Weight[1], 51u);  // 0.2 in 256ths
  EXPECT_EQ(taps.First[2], 1);
  EXPECT_EQ(taps.Weight[2], 0u);
  EXPECT_EQ(taps.First[3], 1);
  EXPECT_EQ(taps.Weight[3], 102u);
  EXPECT_EQ(taps.First[1439], 799);
  EXPECT_EQ(taps.Weight[1439], 0u);
  int mixed = 0;
  for (const uint32_t weight : taps.Weight) mixed += weight != 0;
  // At most one border per source pixel.
  EXPECT_LE(mixed, 800);
  EXPECT_GE(mixed, 600);

  // A sharp black-white edge stays a sharp edge, with at most one grey pixel between.
  std::vector<uint32_t> edge(10);
  for (int x = 0; x < 10; ++x) edge[static_cast<size_t>(x)] = x < 4 ? 0xFF000000u : 0xFFFFFFFFu;
  const auto out = Scaled(edge, 10, 1, 18, 1, 18);
  int grey = 0;
  for (int x = 0; x < 18; ++x) {
    const uint32_t p = out[static_cast<size_t>(x)];
    if (p != 0xFF000000u && p != 0xFFFFFFFFu) ++grey;
    EXPECT_EQ(Channel(p, 24), 0xFF) << x;
  }
  EXPECT_EQ(grey, 1);
  EXPECT_EQ(out[6], 0xFF000000u);
  EXPECT_EQ(out[8], 0xFFFFFFFFu);
}

TEST(PictureScaler, MixedPixelsLieBetweenTheirSourcesInEveryChannel) {
  // Odd sizes, both enlarging and shrinking, and a destination pitch wider than the picture.
  const int sizes[][4] = {{7, 5, 11, 9},          {7, 5, 23, 13}, {8, 6, 5, 4},
                          {800, 600, 1439, 1079}, {3, 3, 1, 1},   {1, 1, 5, 3}};
  for (const auto& s : sizes) {
    const auto source = Pattern(s[0], s[1]);
    const int pitch = s[2] + 1;
    const auto out = Scaled(source, s[0], s[1], s[2], s[3], pitch);
    const ScaleTaps columns = PlanTaps(s[0], s[2]);
    const ScaleTaps rows = PlanTaps(s[1], s[3]);
    for (int y = 0; y < s[3]; ++y) {
      for (int x = 0; x < s[2]; ++x) {
        const uint32_t p = out[static_cast<size_t>(y * pitch + x)];
        const int xs[] = {columns.First[static_cast<size_t>(x)],
                          columns.Next[static_cast<size_t>(x)]};
        const int ys[] = {rows.First[static_cast<size_t>(y)], rows.Next[static_cast<size_t>(y)]};
        for (const int shift : {0, 8, 16, 24}) {
          int low = 255, high = 0;
          for (const int sy : ys) {
            for (const int sx : xs) {
              const int c = Channel(source[static_cast<size_t>(sy * s[0] + sx)], shift);
              low = std::min(low, c);
              high = std::max(high, c);
            }
          }
          ASSERT_GE(Channel(p, shift), low) << s[2] << "x" << s[3] << " at " << x << "," << y;
          ASSERT_LE(Channel(p, shift), high) << s[2] << "x" << s[3] << " at " << x << "," << y;
        }
      }
      EXPECT_EQ(out[static_cast<size_t>(y * pitch + s[2])], 0xDEADBEEFu);
    }
  }
}

TEST(PictureScaler, AnAreaAloneIsWrittenAsTheWholePictureWritesIt) {
  // Enlarged by whole and fractional factors, and shrunk.
  const int sizes[][2] = {{26, 14}, {23, 13}, {5, 4}};
  const auto source = Pattern(13, 7);
  for (const auto& s : sizes) {
    const auto whole = Scaled(source, 13, 7, s[0], s[1], s[0]);
    PictureScaler scaler;
    scaler.Plan(13, 7, s[0], s[1]);
    // One source pixel changed: the part of the screen it reaches is all that differs.
    auto changed = source;
    changed[3 * 13 + 6] ^= 0x00FFFFFFu;
    const auto after = Scaled(changed, 13, 7, s[0], s[1], s[0]);
    const PictureRect reach = scaler.Reach({6, 3, 1, 1});
    auto partial = whole;
    scaler.ScaleArea(changed.data(), 13, partial.data(), s[0], reach);
    EXPECT_EQ(partial, after) << s[0] << "x" << s[1];
    // Only the pixel's own part and its borders: a few screen pixels each way.
    EXPECT_LE(reach.Width, s[0] / 13 + 3) << s[0] << "x" << s[1];
    EXPECT_LE(reach.Height, s[1] / 7 + 3) << s[0] << "x" << s[1];
  }
}
