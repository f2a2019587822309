// PictureChanges: which parts of a picture differ from the one shown before it. The picture is
// compared in tiles of 8 x 8 pixels against a copy of the last one, and the tiles that differ
// are merged into rectangles, so that a frame where little moves (the black sky between the
// ships) scales and sends little. Where that would make too many rectangles, the tiles are
// taken in blocks of 2 x 2, then 4 x 4 and so on, until few enough remain. Plain C++, no SDL.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "platform/scale/picture_scaler.h"

class PictureChanges {
 public:
  static constexpr int kTile = 8;
  // Beyond this many rectangles, the changes are merged into one rectangle per row of tiles.
  static constexpr int kMostAreas = 96;

  // Compares the picture (width x height, rows one after another) with the one kept from the
  // last call, keeps it in its place, and gives the areas that differ: none when nothing did,
  // the whole picture the first time, after Forget or when the size changed.
  const std::vector<PictureRect>& Compare(const uint32_t* pixels, int width, int height);
  // The next Compare gives the whole picture (a new screen, one whose content is lost).
  void Forget() { Kept_ = false; }

 private:
  void MarkChangedTiles(const uint32_t* pixels);
  // Runs of changed blocks of block x block tiles in each row of blocks, joined with the
  // rectangles above them.
  void MergeBlocks(int block);
  bool BlockChanged(int column, int row, int block) const;
  void AddJoined(int x0, int x1, int row);
  // A rectangle of whole blocks [x0, x1) x [y0, y1), clipped to the picture.
  PictureRect BlockArea(const std::array<int, 4>& span, int block) const;

  std::vector<uint32_t> Last_;
  int Width_ = 0;
  int Height_ = 0;
  int Columns_ = 0;
  int Rows_ = 0;
  bool Kept_ = false;
  std::vector<uint8_t> Changed_;  // one a tile, row by row
  // The rectangles found, in blocks: x0, x1, y0, y1.
  std::vector<std::array<int, 4>> Spans_;
  std::vector<PictureRect> Areas_;
};
