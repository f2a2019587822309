// Where a sprite lies in the atlas and the design space it is drawn in. Design units are the
// player's screen pixels: a sprite shown W x H world units wide is designed W x 0.966 by
// H x 0.725 units, so round things come out round although the screen squashes them.
#pragma once

#include <algorithm>

#include "objects/atlas_cells.h"
#include "tools/atlas/vec2.h"

// Screen pixels per world unit at depth 0: the camera shows 827.96 units across and down on
// an 800 x 600 screen.
inline constexpr float kScreenPerWorldX = 800.0f / 827.96f;
inline constexpr float kScreenPerWorldY = 600.0f / 827.96f;

struct Frame {
  int Left = 0;  // atlas pixels
  int Top = 0;
  int Width = 0;
  int Height = 0;
  float UnitsPerTexelX = 1.0f;  // design units per atlas pixel
  float UnitsPerTexelY = 1.0f;

  // Design-space point of an atlas position, with the origin at the frame's centre.
  Vec2 ToDesign(float x, float y) const {
    return {(x - static_cast<float>(Left) - static_cast<float>(Width) * 0.5f) * UnitsPerTexelX,
            (y - static_cast<float>(Top) - static_cast<float>(Height) * 0.5f) * UnitsPerTexelY};
  }
  // Atlas pixels per design unit, the smaller way round, so edges never come out too sharp.
  float TexelsPerUnit() const { return 1.0f / std::max(UnitsPerTexelX, UnitsPerTexelY); }
  // Half the frame's size in design units: the extent a drawing may fill.
  Vec2 HalfExtent() const {
    return {static_cast<float>(Width) * 0.5f * UnitsPerTexelX,
            static_cast<float>(Height) * 0.5f * UnitsPerTexelY};
  }
};

// Atlas pixels along one side of a cell.
inline constexpr int kCellSize = 64;

// A block of whole cells of the atlas shown worldWidth x worldHeight on screen.
inline Frame CellFrame(const AtlasCell& cell, float worldWidth, float worldHeight) {
  Frame frame;
  frame.Left = cell.Column * kCellSize;
  frame.Top = cell.Row * kCellSize;
  frame.Width = cell.Columns * kCellSize;
  frame.Height = cell.Rows * kCellSize;
  frame.UnitsPerTexelX = worldWidth * kScreenPerWorldX / static_cast<float>(frame.Width);
  frame.UnitsPerTexelY = worldHeight * kScreenPerWorldY / static_cast<float>(frame.Height);
  return frame;
}
