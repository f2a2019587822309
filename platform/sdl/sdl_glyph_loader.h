// SdlGlyphLoader: the text face found through fontconfig (see font_face.h) and its glyphs drawn
// by SDL_ttf into 8-bit coverage, once, when a font is made.
#pragma once

#include "platform/services/glyph_loader.h"

class SdlGlyphLoader : public GlyphLoader {
 public:
  FaceGlyphs Rasterise(const char* pattern, int pixelSize, char first, char last) override;
};
