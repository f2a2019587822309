// GlyphLoader: the text face's glyphs for the text service, once, when a font is made. The
// host supplies one; every host lends the glyphs baked at build time (baked_glyph_loader.h), so
// the services themselves need no font library.
#pragma once

#include <cstdint>
#include <vector>

// One glyph's picture: 8-bit coverage, Width x Height row by row, its left edge Left pixels
// right of the pen and its top edge Top pixels below the line's top. The pen then moves on by
// Advance. A glyph without ink (the space) may have no picture at all.
struct GlyphPicture {
  int Left = 0;
  int Top = 0;
  int Width = 0;
  int Height = 0;
  int Advance = 0;
  std::vector<uint8_t> Coverage;
};

// The glyphs of one run of characters, first to last, and the face's line spacing.
struct FaceGlyphs {
  int LineSkip = 0;  // pixels from one line's top to the next
  std::vector<GlyphPicture> Glyphs;
};

class GlyphLoader {
 public:
  virtual ~GlyphLoader() = default;

  // The characters first to last of the game's bold face at pixelSize pixels. Throws
  // PlatformError when the loader has no such face or a glyph cannot be drawn.
  virtual FaceGlyphs Load(int pixelSize, char first, char last) = 0;
};
