// SdlGlyphLoader: the text face found through fontconfig (see font_face.h) and its glyphs drawn
// by SDL_ttf into 8-bit coverage, once for each face, size and run of characters: the picture's
// fonts and the shell's are the same two, and the second of each is a copy.
#pragma once

#include <compare>
#include <map>
#include <mutex>
#include <string>

#include "services/glyph_loader.h"

class SdlGlyphLoader : public GlyphLoader {
 public:
  FaceGlyphs Rasterise(const char* pattern, int pixelSize, char first, char last) override;

 private:
  // The face's file for each pattern asked for: fontconfig loads its whole configuration and
  // caches for each search, a few milliseconds of the start-up per font.
  std::string FaceFile(const char* pattern);

  struct Run {
    std::string Pattern;
    int PixelSize;
    char First;
    char Last;
    auto operator<=>(const Run&) const = default;
  };

  std::mutex FilesLock_;
  std::map<std::string, std::string> Files_;
  std::mutex DrawnLock_;
  std::map<Run, FaceGlyphs> Drawn_;
};
