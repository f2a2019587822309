// SdlGlyphLoader: one face file's glyphs drawn by SDL_ttf into 8-bit coverage. The bake tool
// draws the game's glyphs with it; no game program links it.
#pragma once

#include <string>

#include "services/glyph_loader.h"

class SdlGlyphLoader : public GlyphLoader {
 public:
  explicit SdlGlyphLoader(std::string faceFile);
  // Throws PlatformError when the face cannot be opened or a glyph drawn.
  FaceGlyphs Load(int pixelSize, char first, char last) override;

 private:
  std::string FaceFile_;
};
