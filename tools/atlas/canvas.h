// The atlas while it is being painted: premultiplied colour and coverage per texel, turned into
// opaque texels or the transparent key green only when the file is written.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "tools/atlas/colour.h"

class Canvas {
 public:
  Canvas(int width, int height);

  int Width() const { return Width_; }
  int Height() const { return Height_; }

  // Lays ink over a texel with the given coverage, as paint over what is already there.
  void Blend(int x, int y, const Ink& ink, float coverage);
  // Adds light to a texel, opaque where it is bright: glows fade out to black, then to the key.
  void Glow(int x, int y, Colour light);
  float Coverage(int x, int y) const { return At(x, y).A; }
  // The paint as laid, colour already multiplied by coverage: for pictures that keep alpha.
  Colour Premultiplied(int x, int y) const { return At(x, y).Premultiplied; }

  // The texel with straight (not premultiplied) alpha, red, green, blue, alpha: for pictures
  // that keep their soft edges, such as the icons.
  std::array<uint8_t, 4> Straight(int x, int y) const;

  // The texel as it goes into the file, red, green, blue: the key green where (almost) nothing
  // was painted, otherwise the paint over a dark edge colour, never exactly the key.
  std::array<uint8_t, 3> Finished(int x, int y) const;

 private:
  struct Texel {
    Colour Premultiplied;
    float A = 0.0f;
  };
  Texel& At(int x, int y) { return Texels_[static_cast<size_t>(y * Width_ + x)]; }
  const Texel& At(int x, int y) const { return Texels_[static_cast<size_t>(y * Width_ + x)]; }

  int Width_;
  int Height_;
  std::vector<Texel> Texels_;
};

// The colour that means "nothing here" to the game's texture loader.
inline constexpr std::array<uint8_t, 3> KeyGreen{0, 255, 0};
