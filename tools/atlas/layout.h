// Which cells of the atlas hold which picture, and how large the game shows each one: the
// frame every sprite is drawn into.
#pragma once

#include <vector>

#include "tools/atlas/frame.h"

inline constexpr int AtlasSize = 512;
inline constexpr int EnemyTypeCount = 8;
inline constexpr int ExplosionFrameCount = 5;

inline Frame ShipFrame() {
  return CellFrame(0, 0, 1, 1, 64, 64);
}
inline Frame StarFrame() {
  return CellFrame(1, 0, 1, 1, 8, 8);
}
inline Frame PlayerShotFrame() {
  return CellFrame(0, 1, 1, 1, 8, 24);
}
inline Frame PowerUpFrame() {
  return CellFrame(1, 1, 1, 1, 16, 16);
}
inline Frame CursorFrame() {
  return CellFrame(2, 1, 1, 1, 32, 32);
}
inline Frame TitleFrame() {
  return CellFrame(3, 0, 5, 1, 512, 128);
}
inline Frame StartButtonFrame() {
  return CellFrame(3, 1, 5, 1, 256, 64);
}
inline Frame QuitButtonFrame() {
  return CellFrame(0, 4, 4, 1, 256, 64);
}
inline Frame BossFrame() {
  return CellFrame(4, 4, 4, 4, 256, 256);
}

// Enemy type n (1 to 8) is shown at its own size; type 1 is small, type 7 large.
inline float EnemyWorldSize(int type) {
  if (type == 1) return 48;
  return type == 7 ? 96 : 64;
}
inline Frame EnemyFrame(int type) {
  return CellFrame(type - 1, 2, 1, 1, EnemyWorldSize(type), EnemyWorldSize(type));
}
inline Frame EnemyShotFrame(int type) {
  return CellFrame(type - 1, 3, 1, 1, 8, 24);
}
// Explosion frames take the size of whoever explodes; they are drawn for the common 64.
inline Frame ExplosionFrame(int index) {
  return CellFrame(index, 7, 1, 1, 64, 64);
}

// Every drawn block of the atlas, for the check that each keeps its clear margin.
inline std::vector<Frame> AllFrames() {
  std::vector<Frame> frames{ShipFrame(),        StarFrame(),       PlayerShotFrame(),
                            PowerUpFrame(),     CursorFrame(),     TitleFrame(),
                            StartButtonFrame(), QuitButtonFrame(), BossFrame()};
  for (int type = 1; type <= EnemyTypeCount; ++type) {
    frames.push_back(EnemyFrame(type));
    frames.push_back(EnemyShotFrame(type));
  }
  for (int index = 0; index < ExplosionFrameCount; ++index) frames.push_back(ExplosionFrame(index));
  return frames;
}
