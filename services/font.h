// Font: the game's bold face, its glyphs taken once from the host's glyph loader into a cache
// and drawn into the back buffer in the text's colour, blended by the colour's alpha.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "services/glyph_loader.h"

struct TextRect {
  int Left = 0, Top = 0, Right = 0, Bottom = 0;
};

class Font {
 public:
  // pixelSize is the face's size in pixels (font_sizes.h). Throws PlatformError when the
  // loader has no such face.
  Font(GlyphLoader& loader, int pixelSize);
  ~Font();
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;

  // Draws text left/top aligned in rect, clipped to rect and to the buffer, with a new line at
  // each CR or LF and no word wrap.
  void DrawText(uint32_t* pixels, int width, int height, const TextRect& rect,
                std::string_view text, uint32_t colour) const;

  int LineHeight() const;

 private:
  struct Glyphs;
  std::unique_ptr<Glyphs> Glyphs_;
};
