// Finding what changed between two pictures: every changed pixel lies in an area given, an
// unchanged picture gives none, and a picture full of scattered changes still gives few areas.
#include "platform/scale/picture_changes.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {
bool Covered(const std::vector<PictureRect>& areas, int x, int y) {
  for (const PictureRect& a : areas) {
    if (x >= a.X && x < a.X + a.Width && y >= a.Y && y < a.Y + a.Height) return true;
  }
  return false;
}

TEST(PictureChanges, EveryChangedPixelIsInAnAreaAndTheRestMostlyIsNot) {
  // Sizes that are not whole tiles, so the last column and row of tiles are cut short.
  constexpr int kWidth = 21, kHeight = 13;
  struct Case {
    const char* name;
    std::vector<std::pair<int, int>> changed;
  };
  const Case cases[] = {
      {"nothing", {}},
      {"top left", {{0, 0}}},
      {"bottom right, in the cut-short tile", {{20, 12}}},
      {"two apart", {{1, 1}, {19, 11}}},
      {"a column", {{9, 0}, {9, 5}, {9, 12}}},
  };
  for (const Case& c : cases) {
    std::vector<uint32_t> picture(kWidth * kHeight, 0xFF000000u);
    PictureChanges changes;
    const auto& first = changes.Compare(picture.data(), kWidth, kHeight);
    ASSERT_EQ(first, (std::vector<PictureRect>{{0, 0, kWidth, kHeight}})) << c.name;
    for (const auto& [x, y] : c.changed) picture[static_cast<size_t>(y * kWidth + x)] = ~0u;
    const std::vector<PictureRect> areas = changes.Compare(picture.data(), kWidth, kHeight);
    int covered = 0;
    for (int y = 0; y < kHeight; ++y) {
      for (int x = 0; x < kWidth; ++x) covered += Covered(areas, x, y);
    }
    for (const auto& [x, y] : c.changed) EXPECT_TRUE(Covered(areas, x, y)) << c.name;
    for (const PictureRect& a : areas) {
      EXPECT_GE(a.X, 0);
      EXPECT_GE(a.Y, 0);
      EXPECT_LE(a.X + a.Width, kWidth) << c.name;
      EXPECT_LE(a.Y + a.Height, kHeight) << c.name;
    }
    // At most a tile's worth of pixels for each changed one.
    EXPECT_LE(covered,
              static_cast<int>(c.changed.size()) * PictureChanges::kTile * PictureChanges::kTile)
        << c.name;
    // The picture is kept: the same again is no change.
    EXPECT_TRUE(changes.Compare(picture.data(), kWidth, kHeight).empty()) << c.name;
  }
}

TEST(PictureChanges, ForgettingOrANewSizeGivesTheWholePicture) {
  std::vector<uint32_t> picture(16 * 16, 1u);
  PictureChanges changes;
  changes.Compare(picture.data(), 16, 16);
  changes.Forget();
  EXPECT_EQ(changes.Compare(picture.data(), 16, 16), (std::vector<PictureRect>{{0, 0, 16, 16}}));
  EXPECT_EQ(changes.Compare(picture.data(), 8, 32), (std::vector<PictureRect>{{0, 0, 8, 32}}));
}

TEST(PictureChanges, ScatteredChangesAreMergedIntoFewAreas) {
  // Every other tile of an 800 x 600 picture changes: a checkerboard of 3750 tiles.
  constexpr int kWidth = 800, kHeight = 600, kTile = PictureChanges::kTile;
  std::vector<uint32_t> picture(kWidth * kHeight, 0u);
  PictureChanges changes;
  changes.Compare(picture.data(), kWidth, kHeight);
  for (int y = 0; y < kHeight; y += kTile) {
    for (int x = (y / kTile % 2) * kTile; x < kWidth; x += 2 * kTile) {
      picture[static_cast<size_t>(y * kWidth + x)] = 7u;
    }
  }
  const std::vector<PictureRect> areas = changes.Compare(picture.data(), kWidth, kHeight);
  EXPECT_LE(static_cast<int>(areas.size()), PictureChanges::kMostAreas);
  for (int y = 0; y < kHeight; y += kTile) {
    for (int x = (y / kTile % 2) * kTile; x < kWidth; x += 2 * kTile) {
      ASSERT_TRUE(Covered(areas, x, y)) << x << "," << y;
    }
  }
}
}  // namespace
