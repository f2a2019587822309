// Rasterising a face's glyphs with SDL_ttf: each glyph's picture is one line high from the
// line's top, as SDL_ttf renders it, with its alpha as the coverage.
#include "tools/glyphs/sdl_glyph_loader.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cstddef>
#include <string>
#include <utility>

#include "platform/errors.h"

namespace {
// Keeps SDL_ttf initialised while the face is read; SDL_ttf counts its initialisations, so
// each call balances its own.
class TtfSession {
 public:
  TtfSession() {
    if (TTF_Init() != 0)
      throw PlatformError(std::string("cannot start SDL_ttf: ") + TTF_GetError());
  }
  ~TtfSession() { TTF_Quit(); }
  TtfSession(const TtfSession&) = delete;
  TtfSession& operator=(const TtfSession&) = delete;
};

class OpenFace {
 public:
  OpenFace(const std::string& file, int pixelSize)
      // At 72 dots per inch SDL_ttf's point size is the size in pixels.
      : Font_(TTF_OpenFont(file.c_str(), pixelSize)) {
    if (!Font_) {
      throw PlatformError("cannot open the font \"" + file + "\": " + TTF_GetError());
    }
  }
  ~OpenFace() { TTF_CloseFont(Font_); }
  OpenFace(const OpenFace&) = delete;
  OpenFace& operator=(const OpenFace&) = delete;
  TTF_Font* Get() const { return Font_; }

 private:
  TTF_Font* Font_;
};

GlyphPicture RasteriseGlyph(TTF_Font* font, char ch) {
  const auto code = static_cast<Uint16>(ch);
  int minX = 0, maxX = 0, minY = 0, maxY = 0, advance = 0;
  if (TTF_GlyphMetrics(font, code, &minX, &maxX, &minY, &maxY, &advance) != 0) {
    throw PlatformError(std::string("the font has no glyph '") + ch + "': " + TTF_GetError());
  }
  GlyphPicture picture;
  picture.Advance = advance;

  SDL_Surface* surface = TTF_RenderGlyph_Blended(font, code, SDL_Color{255, 255, 255, 255});
  if (!surface) {
    if (ch == ' ') return picture;  // no ink to draw
    throw PlatformError(std::string("cannot draw the glyph '") + ch + "': " + TTF_GetError());
  }
  // Across, the rendered picture starts at the glyph's left bearing when that reaches left of
  // the pen, otherwise at the pen.
  picture.Left = std::min(0, minX);
  picture.Top = 0;
  picture.Width = surface->w;
  picture.Height = surface->h;
  picture.Coverage.resize(static_cast<size_t>(surface->w) * static_cast<size_t>(surface->h));
  SDL_LockSurface(surface);
  for (int y = 0; y < surface->h; ++y) {
    const auto* row = reinterpret_cast<const uint32_t*>(
        static_cast<const uint8_t*>(surface->pixels) + static_cast<ptrdiff_t>(y) * surface->pitch);
    for (int x = 0; x < surface->w; ++x) {
      picture.Coverage[static_cast<size_t>(y) * static_cast<size_t>(surface->w) +
                       static_cast<size_t>(x)] = static_cast<uint8_t>(row[x] >> 24);
    }
  }
  SDL_UnlockSurface(surface);
  SDL_FreeSurface(surface);
  return picture;
}
}  // namespace

SdlGlyphLoader::SdlGlyphLoader(std::string faceFile) : FaceFile_(std::move(faceFile)) {}

FaceGlyphs SdlGlyphLoader::Load(int pixelSize, char first, char last) {
  TtfSession session;
  OpenFace face(FaceFile_, pixelSize);
  FaceGlyphs glyphs;
  glyphs.LineSkip = TTF_FontLineSkip(face.Get());
  for (int ch = first; ch <= last; ++ch) {
    glyphs.Glyphs.push_back(RasteriseGlyph(face.Get(), static_cast<char>(ch)));
  }
  return glyphs;
}
