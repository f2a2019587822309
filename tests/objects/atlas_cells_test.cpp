// The atlas cell table: every picture inside the 8 x 8 sheet, no two sharing a cell but the one
// corner that the boss lends to the first explosion frame.
#include "objects/atlas_cells.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace {

// Lists the sheet's pictures as labelled cell rectangles, which the first test below spreads over
// a map of single cells to find double claims. The second test checks the conversion from cells to
// texture coordinates against values worked by hand. A picture left out of this list is not
// checked for overlap, so a new one has to be added here.
std::vector<std::pair<std::string, AtlasCell>> AllCells() {
  std::vector<std::pair<std::string, AtlasCell>> cells = {
      {"ship", kShipCell},         {"star", kStarCell},       {"player shot", kPlayerShotCell},
      {"power-up", kPowerUpCell},  {"cursor", kCursorCell},   {"title", kTitleCell},
      {"start", kStartButtonCell}, {"quit", kQuitButtonCell}, {"boss", kBossCell}};
  // Enemy types count from 1, explosion frames from 0.
  for (int type = 1; type <= kEnemyTypeCount; ++type) {
    cells.push_back({"enemy " + std::to_string(type), EnemyCell(type)});
    cells.push_back({"enemy shot " + std::to_string(type), EnemyShotCell(type)});
  }
  for (int f = 0; f < kExplosionFrameCount; ++f) {
    cells.push_back({"explosion " + std::to_string(f), ExplosionCell(f)});
  }
  return cells;
}

TEST(AtlasCells, EachPictureHasCellsOfItsOwnButTheBossCorner) {
  // Keyed by column, then row. A cell that no picture claims gets no entry, so unused cells pass.
  std::map<std::pair<int, int>, std::vector<std::string>> owners;
  for (const auto& [name, cell] : AllCells()) {
    EXPECT_GE(cell.Column, 0) << name;
    EXPECT_GE(cell.Row, 0) << name;
    EXPECT_LE(cell.Column + cell.Columns, kAtlasCellsAcross) << name;
    EXPECT_LE(cell.Row + cell.Rows, kAtlasCellsAcross) << name;
    for (int c = cell.Column; c < cell.Column + cell.Columns; ++c) {
      for (int r = cell.Row; r < cell.Row + cell.Rows; ++r) owners[{c, r}].push_back(name);
    }
  }
  for (const auto& [place, names] : owners) {
    // The names stand in the order of AllCells, where the boss comes before the explosion frames;
    // reordering that list would break this comparison.
    if (place == std::pair{4, 7}) {
      EXPECT_EQ(names, (std::vector<std::string>{"boss", "explosion 4"}));
    } else {
      EXPECT_EQ(names.size(), 1u) << place.first << "," << place.second << ": " << names[0];
    }
  }
}

TEST(AtlasCells, EdgesAreEighthsOfTheSheet) {
  // Exact comparison is sound because eighths have exact float values: row 4 starts at 4/8 = 0.5
  // and ends at 5/8 = 0.625.
  EXPECT_EQ(kQuitButtonCell.Left(), 0.0f);
  EXPECT_EQ(kQuitButtonCell.Top(), 0.5f);
  EXPECT_EQ(kQuitButtonCell.Right(), 0.5f);
  EXPECT_EQ(kQuitButtonCell.Bottom(), 0.625f);
  EXPECT_EQ(kTitleCell.Right(), 1.0f);
  EXPECT_EQ(ExplosionCell(3).Left(), 0.375f);
}

}  // namespace
