// BlankGlyphs: glyphs with their advances and no ink, while the page has no face of its own to
// draw text with. Every text keeps its place and width class; none is visible.
#pragma once

#include "services/glyph_loader.h"

class BlankGlyphs : public GlyphLoader {
 public:
  FaceGlyphs Rasterise(const char* pattern, int pixelSize, char first, char last) override;
};
