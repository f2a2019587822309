// Tiles compared row by row; runs of changed tiles (or blocks of them) in a row, each joined to
// a rectangle from the rows above that it overlaps when that wastes little.
#include "platform/scale/picture_changes.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

#include "platform/scale/pixels_differ.h"

const std::vector<PictureRect>& PictureChanges::Compare(const uint32_t* pixels, int width,
                                                        int height) {
  Areas_.clear();
  if (width <= 0 || height <= 0) return Areas_;
  const size_t count = static_cast<size_t>(width) * static_cast<size_t>(height);
  if (!Kept_ || width != Width_ || height != Height_) {
    Width_ = width;
    Height_ = height;
    Columns_ = (width + kTile - 1) / kTile;
    Rows_ = (height + kTile - 1) / kTile;
    Last_.assign(pixels, pixels + count);
    Kept_ = true;
    Areas_.push_back(PictureRect{0, 0, width, height});
    return Areas_;
  }
  MarkChangedTiles(pixels);
  int block = 1;
  MergeBlocks(block);
  while (static_cast<int>(Spans_.size()) > kMostAreas) {
    block *= 2;
    MergeBlocks(block);
  }
  for (const auto& span : Spans_) Areas_.push_back(BlockArea(span, block));
  return Areas_;
}

void PictureChanges::MarkChangedTiles(const uint32_t* pixels) {
  Changed_.assign(static_cast<size_t>(Columns_) * static_cast<size_t>(Rows_), 0);
  const auto rowPixels = static_cast<size_t>(Width_);
  const int wholeTiles = Width_ / kTile;
  for (int y = 0; y < Height_; ++y) {
    const size_t start = static_cast<size_t>(y) * static_cast<size_t>(Width_);
    const uint32_t* now = pixels + start;
    uint32_t* last = Last_.data() + start;
    // Most rows of the sky are as they were: one comparison of the whole row says so.
    if (!PixelsDiffer(now, last, rowPixels)) continue;
    // Only the tiles' rows that changed are kept anew: in a fight most rows hold a star or a
    // shot that moved, but few of their tiles do.
    uint8_t* changed = Changed_.data() + static_cast<size_t>(y / kTile) * Columns_;
    for (int column = 0; column < wholeTiles; ++column) {
      const int x = column * kTile;
      // One turn of the comparison: a few vector instructions. A tile found changed in an
      // earlier row is kept without comparing.
      if (changed[column] || PixelsDiffer(now + x, last + x, kTile)) {
        changed[column] = 1;
        std::memcpy(last + x, now + x, kTile * sizeof(uint32_t));
      }
    }
    if (wholeTiles < Columns_) {
      const int x = wholeTiles * kTile;
      const auto rest = static_cast<size_t>(Width_ - x);
      if (PixelsDiffer(now + x, last + x, rest)) {
        changed[wholeTiles] = 1;
        std::memcpy(last + x, now + x, rest * sizeof(uint32_t));
      }
    }
  }
}

bool PictureChanges::BlockChanged(int column, int row, int block) const {
  const int x1 = std::min((column + 1) * block, Columns_);
  const int y1 = std::min((row + 1) * block, Rows_);
  for (int y = row * block; y < y1; ++y) {
    const uint8_t* changed = Changed_.data() + static_cast<size_t>(y) * Columns_;
    for (int x = column * block; x < x1; ++x) {
      if (changed[x]) return true;
    }
  }
  return false;
}

void PictureChanges::AddJoined(int x0, int x1, int row) {
  // A run that overlaps or touches a rectangle reaching the row above grows it downwards, as
  // long as the two together cover no more than half as much again as they do apart: an
  // unchanged pixel scaled again costs less than one more rectangle.
  for (auto& span : Spans_) {
    if (span[3] != row || span[0] > x1 || x0 > span[1]) continue;
    const int left = std::min(span[0], x0), right = std::max(span[1], x1);
    const int merged = (right - left) * (row + 1 - span[2]);
    const int apart = (span[1] - span[0]) * (span[3] - span[2]) + (x1 - x0);
    if (merged * 2 <= apart * 3) {
      span = {left, right, span[2], row + 1};
      return;
    }
  }
  Spans_.push_back({x0, x1, row, row + 1});
}

void PictureChanges::MergeBlocks(int block) {
  Spans_.clear();
  const int columns = (Columns_ + block - 1) / block;
  const int rows = (Rows_ + block - 1) / block;
  for (int row = 0; row < rows; ++row) {
    int column = 0;
    while (column < columns) {
      if (!BlockChanged(column, row, block)) {
        ++column;
        continue;
      }
      const int x0 = column;
      while (column < columns && BlockChanged(column, row, block)) ++column;
      AddJoined(x0, column, row);
    }
  }
}

PictureRect PictureChanges::BlockArea(const std::array<int, 4>& span, int block) const {
  const int size = kTile * block;
  const int left = span[0] * size, top = span[2] * size;
  const int right = std::min(span[1] * size, Width_), bottom = std::min(span[3] * size, Height_);
  return PictureRect{left, top, right - left, bottom - top};
}
