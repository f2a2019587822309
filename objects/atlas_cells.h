// Which cells of the atlas "test.bmp" hold which picture: the one table that the atlas painter
// draws into and the game takes its texture coordinates from. The sheet is 8 x 8 cells.
#pragma once

inline constexpr int kAtlasCellsAcross = 8;

// A block of whole cells: its upper-left cell and how many cells it spans each way.
struct AtlasCell {
  int Column = 0;
  int Row = 0;
  int Columns = 1;
  int Rows = 1;

  // Texture coordinates of its edges: 0 at the sheet's left or top edge, 1 at its right or
  // bottom. Eighths are exact in single precision.
  constexpr float Left() const { return Eighths(Column); }
  constexpr float Top() const { return Eighths(Row); }
  constexpr float Right() const { return Eighths(Column + Columns); }
  constexpr float Bottom() const { return Eighths(Row + Rows); }

 private:
  static constexpr float Eighths(int cells) {
    return static_cast<float>(cells) / static_cast<float>(kAtlasCellsAcross);
  }
};

// One cell's size in texture coordinates.
inline constexpr float kAtlasCellUV = 1.0f / kAtlasCellsAcross;

inline constexpr AtlasCell kShipCell{0, 0};
inline constexpr AtlasCell kStarCell{1, 0};
inline constexpr AtlasCell kPlayerShotCell{0, 1};
inline constexpr AtlasCell kPowerUpCell{1, 1};
inline constexpr AtlasCell kCursorCell{2, 1};
inline constexpr AtlasCell kTitleCell{3, 0, 5, 1};
inline constexpr AtlasCell kStartButtonCell{3, 1, 5, 1};
inline constexpr AtlasCell kQuitButtonCell{0, 4, 4, 1};
// The boss fills four by four cells; its lower-left cell is also explosion frame 4.
inline constexpr AtlasCell kBossCell{4, 4, 4, 4};

inline constexpr int kEnemyTypeCount = 8;
inline constexpr int kExplosionFrameCount = 5;

// Enemy type n (1 to 8) has its picture in column n - 1 of row 2 and its shot in the cell below.
constexpr AtlasCell EnemyCell(int type) {
  return {type - 1, 2};
}
constexpr AtlasCell EnemyShotCell(int type) {
  return {type - 1, 3};
}
// Explosion frame f (shown from 4 down to 0) is column f of the bottom row.
constexpr AtlasCell ExplosionCell(int f) {
  return {f, 7};
}
