// Finds DejaVu Sans Bold through fontconfig (tools/glyphs/font_face.h), sets the text with
// SDL_ttf and keeps its coverage as a distance field.
#include "tools/atlas/lettering.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <stdexcept>
#include <vector>

#include "tools/glyphs/font_face.h"

namespace {

// DejaVu Sans Bold's file, never a stand-in; nothing (after saying why) when it is missing.
std::optional<std::string> FindBoldFont() {
  try {
    return FindDejaVuSansBold();
  } catch (const std::runtime_error& e) {
    std::fprintf(stderr, "atlas: %s\n", e.what());
    return std::nullopt;
  }
}

// Coverage of the set text, one float per pixel, with a clear border for the outline to grow in.
std::optional<std::vector<float>> SetCoverage(const std::string& fontPath, const std::string& text,
                                              int pointSize, int border, int& width, int& height) {
  // Each resource is released in the scope that obtained it, so a failure at any depth falls
  // through to TTF_Quit and returns an empty result.
  if (TTF_Init() != 0) return std::nullopt;
  std::optional<std::vector<float>> coverage;
  if (TTF_Font* font = TTF_OpenFont(fontPath.c_str(), pointSize)) {
    const SDL_Color white{255, 255, 255, 255};
    if (SDL_Surface* set = TTF_RenderUTF8_Blended(font, text.c_str(), white)) {
      // A fixed 32-bit format puts alpha, which holds the glyph coverage, in the top byte: 255
      // becomes 1.0 and 0 stays 0.0.
      if (SDL_Surface* argb = SDL_ConvertSurfaceFormat(set, SDL_PIXELFORMAT_ARGB8888, 0)) {
        width = argb->w + 2 * border;
        height = argb->h + 2 * border;
        coverage.emplace(static_cast<size_t>(width * height), 0.0f);
        SDL_LockSurface(argb);
        for (int y = 0; y < argb->h; ++y) {
          // The pitch counts bytes and may include padding, so the row offset is added before the
          // cast to pixels.
          const auto* row = reinterpret_cast<const uint32_t*>(
              static_cast<const uint8_t*>(argb->pixels) + y * argb->pitch);
          for (int x = 0; x < argb->w; ++x) {
            // With a border of 2 and text 10 pixels wide, width is 14 and the text's first pixel
            // lands at index 2 * 14 + 2 = 30.
            const auto at = static_cast<size_t>((y + border) * width + x + border);
            (*coverage)[at] = static_cast<float>(row[x] >> 24) / 255.0f;
          }
        }
        SDL_UnlockSurface(argb);
        SDL_FreeSurface(argb);
      }
      SDL_FreeSurface(set);
    }
    TTF_CloseFont(font);
  }
  TTF_Quit();
  return coverage;
}

}  // namespace

std::optional<Lettering> Lettering::Set(const std::string& text, int pointSize) {
  const std::optional<std::string> fontPath = FindBoldFont();
  if (!fontPath) return std::nullopt;
  int width = 0;
  int height = 0;
  const int border = pointSize / 4;
  const auto coverage = SetCoverage(*fontPath, text, pointSize, border, width, height);
  if (!coverage) return std::nullopt;
  // The width and height are valid here only because SetCoverage has filled them in on success.
  return Lettering(DistanceField(width, height, *coverage));
}

// Needs ink of non-zero height. Ink of 400 x 100 texels fitted to height 20 and maxWidth 60 scales
// by 0.2 to 80 wide, then is squeezed to 60.
void Lettering::Fit(Vec2 centre, float height, float maxWidth) {
  const Vec2 ink = Field_.InkMax() - Field_.InkMin();
  const float scale = height / ink.Y;
  Centre_ = centre;
  Size_ = {std::min(ink.X * scale, maxWidth), height};
}

float Lettering::operator()(Vec2 p) const {
  const Vec2 ink = Field_.InkMax() - Field_.InkMin();
  const Vec2 perUnit{ink.X / Size_.X, ink.Y / Size_.Y};
  // The top left corner of the fitted box maps to InkMin and Centre_ to the middle of the ink.
  // With 400 x 100 ink in a 60 x 20 box, one unit spans 6.67 texels across and 5 down, so
  // distances are divided by 6.67.
  const Vec2 texel{Field_.InkMin().X + (p.X - Centre_.X + Size_.X * 0.5f) * perUnit.X,
                   Field_.InkMin().Y + (p.Y - Centre_.Y + Size_.Y * 0.5f) * perUnit.Y};
  // Squeezed letters: the field's texels are wider than tall, so count in the finer direction.
  return Field_.At(texel) / std::max(perUnit.X, perUnit.Y);
}
