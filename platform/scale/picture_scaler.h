// PictureScaler: shows the 800 x 600 back buffer at any size, on the processor. A whole-number
// factor is pure row and pixel replication; at any other size each screen pixel takes the
// source pixels it covers in proportion to the area it covers, so only the pixels on a border
// between two source pixels are mixed and text stays crisp. Plain C++, no SDL.
#pragma once

#include <cstdint>
#include <vector>

struct PictureRect {
  int X = 0;
  int Y = 0;
  int Width = 0;
  int Height = 0;
  bool operator==(const PictureRect&) const = default;
};

// Where a picture of width x height goes on a screen of screenWidth x screenHeight: as large as
// fits with its aspect kept, centred.
PictureRect FitPicture(int width, int height, int screenWidth, int screenHeight);

// For one axis, each destination pixel's first source pixel, the next one, and the weight of the
// next one in 256ths (0: the first alone).
struct ScaleTaps {
  std::vector<int> First;
  std::vector<int> Next;
  std::vector<uint32_t> Weight;
};
ScaleTaps PlanTaps(int sourceSize, int destinationSize);

class PictureScaler {
 public:
  // Prepares for pictures of sourceWidth x sourceHeight shown at width x height.
  void Plan(int sourceWidth, int sourceHeight, int width, int height);
  // Scales source (pitch in pixels) to the planned size into destination (pitch in pixels).
  // Pixels are 32-bit with four 8-bit channels; each channel is scaled on its own.
  void Scale(const uint32_t* source, int sourcePitch, uint32_t* destination, int destinationPitch);
  // Writes only area of the scaled picture (its own pixels, within the planned size), each
  // pixel exactly as Scale writes it; destination is the scaled picture's top left, as for Scale.
  void ScaleArea(const uint32_t* source, int sourcePitch, uint32_t* destination,
                 int destinationPitch, const PictureRect& area);
  // The part of the scaled picture that the source pixels in sourceArea reach: the area scaled,
  // and at other than whole-number factors the mixed border pixels around it, which take one of
  // its pixels in. Empty when a shrunk picture skips every pixel of it.
  PictureRect Reach(const PictureRect& sourceArea) const;

  int Width() const { return static_cast<int>(Columns_.First.size()); }
  int Height() const { return static_cast<int>(Rows_.First.size()); }

 private:
  // For each source pixel of one axis, the destination pixels that read it: [First, End).
  struct Readers {
    std::vector<int> First;
    std::vector<int> End;
  };
  static Readers ReadersOf(const ScaleTaps& taps, int sourceSize);
  // Destination pixels [first, end) of one axis that read source pixels [from, to).
  static void Reach(const Readers& readers, int from, int to, int& first, int& end);

  // The slot holding the source row scaled across columns [Left_, Right_), kept for the
  // destination rows that use it; a row scaled anew never goes into the slot keep.
  int ScaledRow(const uint32_t* source, int sourcePitch, int row, int keep);

  ScaleTaps Columns_;
  ScaleTaps Rows_;
  Readers ColumnReaders_;
  Readers RowReaders_;
  int Left_ = 0;
  int Right_ = 0;
  std::vector<uint32_t> Kept_[2];
  int KeptRow_[2] = {-1, -1};
};
