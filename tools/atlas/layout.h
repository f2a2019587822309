// Which cells of the atlas hold which picture, and how large the game shows each one: the
// frame every sprite is drawn into.
#pragma once

#include <vector>

#include "tools/atlas/frame.h"

// The cells come from the game's own table, so the painter and the game cannot disagree on
// where a picture lies.
inline constexpr int kAtlasSize = kAtlasCellsAcross * kCellSize;

inline Frame ShipFrame() {
  return CellFrame(kShipCell, 64, 64);
}
inline Frame StarFrame() {
  return CellFrame(kStarCell, 8, 8);
}
inline Frame PlayerShotFrame() {
  return CellFrame(kPlayerShotCell, 8, 24);
}
inline Frame PowerUpFrame() {
  return CellFrame(kPowerUpCell, 16, 16);
}
inline Frame CursorFrame() {
  return CellFrame(kCursorCell, 32, 32);
}
inline Frame TitleFrame() {
  return CellFrame(kTitleCell, 512, 128);
}
inline Frame StartButtonFrame() {
  return CellFrame(kStartButtonCell, 256, 64);
}
inline Frame QuitButtonFrame() {
  return CellFrame(kQuitButtonCell, 256, 64);
}
inline Frame BossFrame() {
  return CellFrame(kBossCell, 256, 256);
}

// Enemy type n (1 to 8) is shown at its own size; type 1 is small, type 7 large.
inline float EnemyWorldSize(int type) {
  if (type == 1) return 48;
  return type == 7 ? 96 : 64;
}
inline Frame EnemyFrame(int type) {
  return CellFrame(EnemyCell(type), EnemyWorldSize(type), EnemyWorldSize(type));
}
inline Frame EnemyShotFrame(int type) {
  return CellFrame(EnemyShotCell(type), 8, 24);
}
// Explosion frames take the size of whoever explodes; they are drawn for the common 64.
inline Frame ExplosionFrame(int index) {
  return CellFrame(ExplosionCell(index), 64, 64);
}

// Every drawn block of the atlas, for the check that each keeps its clear margin.
inline std::vector<Frame> AllFrames() {
  std::vector<Frame> frames{ShipFrame(),        StarFrame(),       PlayerShotFrame(),
                            PowerUpFrame(),     CursorFrame(),     TitleFrame(),
                            StartButtonFrame(), QuitButtonFrame(), BossFrame()};
  for (int type = 1; type <= kEnemyTypeCount; ++type) {
    frames.push_back(EnemyFrame(type));
    frames.push_back(EnemyShotFrame(type));
  }
  for (int index = 0; index < kExplosionFrameCount; ++index)
    frames.push_back(ExplosionFrame(index));
  return frames;
}
