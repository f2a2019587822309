// A signed distance field sampled from a coverage mask, so that glyphs can be outlined,
// bevelled and lit like every other shape.
#pragma once

#include <vector>

#include "tools/atlas/vec2.h"

class DistanceField {
 public:
  // Texels with coverage of one half or more count as inside.
  DistanceField(int width, int height, const std::vector<float>& coverage);

  // Signed distance in texels at a texel position (texel centres at +0.5), smooth between
  // texels; beyond the grid it keeps growing with the distance from the grid.
  float At(Vec2 texel) const;

  // Bounds of the inside texels: where the ink is.
  Vec2 InkMin() const { return InkMin_; }
  Vec2 InkMax() const { return InkMax_; }

 private:
  float Texel(int x, int y) const { return Distances_[static_cast<size_t>(y * Width_ + x)]; }

  int Width_;
  int Height_;
  std::vector<float> Distances_;
  Vec2 InkMin_;
  Vec2 InkMax_;
};
