// Cropping a glyph's picture to its ink.
#include "services/glyph_ink.h"

#include <algorithm>
#include <cstddef>

// Scans the coverage for the bounding box of its nonzero pixels and copies that box row by row
// into a new picture, leaving the one passed in unchanged.
GlyphPicture CropToInk(const GlyphPicture& picture) {
  GlyphPicture ink;
  ink.Advance = picture.Advance;
  const auto alphaAt = [&picture](int x, int y) {
    return picture.Coverage[static_cast<size_t>(y) * static_cast<size_t>(picture.Width) +
                            static_cast<size_t>(x)];
  };
  // The box starts inside out, so the first covered pixel sets all four edges; with none, right
  // stays -1.
  int left = picture.Width, right = -1, top = picture.Height, bottom = -1;
  for (int y = 0; y < picture.Height; ++y) {
    for (int x = 0; x < picture.Width; ++x) {
      if (alphaAt(x, y) == 0) continue;
      left = std::min(left, x);
      right = std::max(right, x);
      top = std::min(top, y);
      bottom = std::max(bottom, y);
    }
  }
  if (right < left) return ink;
  // Offsets add up: Left 2 with ink from column 3 gives 5.
  ink.Left = picture.Left + left;
  ink.Top = picture.Top + top;
  ink.Width = right - left + 1;
  ink.Height = bottom - top + 1;
  ink.Coverage.reserve(static_cast<size_t>(ink.Width) * static_cast<size_t>(ink.Height));
  for (int y = top; y <= bottom; ++y) {
    for (int x = left; x <= right; ++x) ink.Coverage.push_back(alphaAt(x, y));
  }
  return ink;
}
