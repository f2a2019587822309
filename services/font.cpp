// The glyph cache and text drawing. At creation every printable ASCII glyph of the face is
// taken once from the glyph loader as 8-bit coverage, cropped to its ink; drawing then only
// blends cached coverage into the back buffer, so a frame's text costs no allocation.
#include "services/font.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "platform/errors.h"
#include "services/glyph_ink.h"

namespace {
constexpr char kFirstGlyph = ' ';
constexpr char kLastGlyph = '~';
constexpr int kGlyphCount = kLastGlyph - kFirstGlyph + 1;

// One blended channel: source weighted by w out of 255 x 255, destination by the rest.
uint32_t BlendChannel(uint32_t src, uint32_t dst, uint32_t w) {
  constexpr uint32_t kFull = 255u * 255u;
  return (src * w + dst * (kFull - w) + kFull / 2) / kFull;
}
}  // namespace

// One cached glyph: its ink as coverage rows, placed relative to the pen position on the top
// of its line.
struct GlyphImage {
  int Left = 0;  // ink's left edge, from the pen
  int Top = 0;   // ink's top edge, from the line's top
  int Width = 0;
  int Height = 0;
  int Advance = 0;
  size_t Offset = 0;  // first coverage byte in Font::Glyphs::Coverage
};

struct Font::Glyphs {
  std::array<GlyphImage, kGlyphCount> Images{};
  std::vector<uint8_t> Coverage;
  int LineSkip = 0;
};

namespace {
// Keeps a glyph's ink at the end of coverage.
GlyphImage CacheGlyph(const GlyphPicture& picture, std::vector<uint8_t>& coverage) {
  const GlyphPicture ink = CropToInk(picture);
  GlyphImage image;
  image.Left = ink.Left;
  image.Top = ink.Top;
  image.Width = ink.Width;
  image.Height = ink.Height;
  image.Advance = ink.Advance;
  image.Offset = coverage.size();
  coverage.insert(coverage.end(), ink.Coverage.begin(), ink.Coverage.end());
  return image;
}
}  // namespace

Font::Font(GlyphLoader& loader, int pixelSize) : Glyphs_(std::make_unique<Glyphs>()) {
  const FaceGlyphs face = loader.Load(pixelSize, kFirstGlyph, kLastGlyph);
  if (face.Glyphs.size() != static_cast<size_t>(kGlyphCount)) {
    throw PlatformError("the glyph loader gave the wrong number of glyphs at " +
                        std::to_string(pixelSize) + " pixels");
  }
  Glyphs_->LineSkip = face.LineSkip;
  for (int i = 0; i < kGlyphCount; ++i) {
    Glyphs_->Images[static_cast<size_t>(i)] =
        CacheGlyph(face.Glyphs[static_cast<size_t>(i)], Glyphs_->Coverage);
  }
}

Font::~Font() = default;

int Font::LineHeight() const {
  return Glyphs_->LineSkip;
}

void Font::DrawText(uint32_t* pixels, int width, int height, const TextRect& rect,
                    std::string_view text, uint32_t colour) const {
  // Everything is clipped to the rectangle and to the buffer.
  const int clipLeft = std::max(rect.Left, 0);
  const int clipTop = std::max(rect.Top, 0);
  const int clipRight = std::min(rect.Right, width);
  const int clipBottom = std::min(rect.Bottom, height);
  if (clipLeft >= clipRight || clipTop >= clipBottom) return;

  const uint32_t alpha = colour >> 24;
  if (alpha == 0) return;
  const uint32_t channels[4] = {colour >> 24 & 0xFF, colour >> 16 & 0xFF, colour >> 8 & 0xFF,
                                colour & 0xFF};

  int penX = rect.Left;
  int lineTop = rect.Top;
  for (const char ch : text) {
    if (ch == '\r' || ch == '\n') {
      penX = rect.Left;
      lineTop += Glyphs_->LineSkip;
      if (lineTop >= clipBottom) return;
      continue;
    }
    if (ch < kFirstGlyph || ch > kLastGlyph) continue;  // nothing to show for control codes
    const GlyphImage& glyph = Glyphs_->Images[static_cast<size_t>(ch - kFirstGlyph)];
    const int x0 = penX + glyph.Left;
    const int y0 = lineTop + glyph.Top;
    penX += glyph.Advance;

    const int fromX = std::max(x0, clipLeft), toX = std::min(x0 + glyph.Width, clipRight);
    const int fromY = std::max(y0, clipTop), toY = std::min(y0 + glyph.Height, clipBottom);
    for (int y = fromY; y < toY; ++y) {
      const uint8_t* cover = Glyphs_->Coverage.data() + glyph.Offset +
                             static_cast<size_t>((y - y0) * glyph.Width + (fromX - x0));
      uint32_t* dst = pixels + static_cast<ptrdiff_t>(y) * width + fromX;
      for (int x = fromX; x < toX; ++x, ++cover, ++dst) {
        if (*cover == 0) continue;
        const uint32_t w = *cover * alpha;
        uint32_t out = 0;
        for (int c = 0; c < 4; ++c) {
          const int shift = 24 - 8 * c;
          out |= BlendChannel(channels[c], *dst >> shift & 0xFF, w) << shift;
        }
        *dst = out;
      }
    }
  }
}
