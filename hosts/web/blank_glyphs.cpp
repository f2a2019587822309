// Inkless glyphs.
#include "hosts/web/blank_glyphs.h"

// Fills a face with one empty glyph per character, first to last inclusive; pixelSize 20 gives
// advance 12, line skip 25.
FaceGlyphs BlankGlyphs::Rasterise(const char*, int pixelSize, char first, char last) {
  FaceGlyphs face;
  face.LineSkip = pixelSize + pixelSize / 4;
  for (int c = first; c <= last; ++c) {
    GlyphPicture glyph;
    glyph.Advance = pixelSize * 3 / 5;
    face.Glyphs.push_back(glyph);
  }
  return face;
}
