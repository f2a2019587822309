// Drawing the shell's messages into a picture.
#include "shell/overlays.h"

#include <algorithm>
#include <vector>

namespace {
constexpr int kSmallPixels = 13;
constexpr int kLargePixels = 27;
// The defeat text's own colour, so the play-again line reads as part of the same message.
constexpr uint32_t kPlayAgainColour = 0xAAFFFF11;
constexpr uint32_t kBestColour = 0xFFC8C8DC;
constexpr uint32_t kNewBestColour = 0xFFFFD040;
constexpr uint32_t kPausedColour = 0xFFFFFFFF;
constexpr uint32_t kPauseKeysColour = 0xFFD0D0D0;
constexpr uint32_t kNoticeColour = 0xFFE0E8FF;
// The notice's distance from the picture's top and right edges.
constexpr int kNoticeMargin = 12;
// A paused picture keeps this much of its brightness, in 256ths.
constexpr uint32_t kDimmed = 90;

const char* const kPaused = "Paused";
const char* const kPauseKeys = "P to resume, Escape to quit";
const char* const kPlayAgain = "Press Enter to play again";
const char* const kNewBest = "New best!";

// The width of text from its ink: drawn once into a scratch picture, the last column touched.
int InkWidth(const Font& font, const std::string& text) {
  constexpr int kScratchWidth = 800;
  const int height = font.LineHeight() + 4;
  std::vector<uint32_t> scratch(static_cast<size_t>(kScratchWidth * height), 0u);
  font.DrawText(scratch.data(), kScratchWidth, height, {0, 0, kScratchWidth, height}, text,
                0xFFFFFFFF);
  int right = 0;
  for (int y = 0; y < height; ++y) {
    for (int x = right; x < kScratchWidth; ++x) {
      if (scratch[static_cast<size_t>(y * kScratchWidth + x)] != 0u) right = x + 1;
    }
  }
  return right;
}

void DrawLine(const Font& font, const OverlayPicture& picture, int left, int top,
              const std::string& text, uint32_t colour) {
  const TextRect rect{left, top, picture.Width, top + font.LineHeight() + 4};
  font.DrawText(picture.Pixels, picture.Width, picture.Height, rect, text, colour);
}
}  // namespace

Overlays::Overlays(GlyphLoader& glyphs)
    : Small_(glyphs, kSmallPixels),
      Large_(glyphs, kLargePixels),
      PausedWidth_(InkWidth(Large_, kPaused)),
      PauseKeysWidth_(InkWidth(Small_, kPauseKeys)) {}

int Overlays::SmallWidth(const std::string& text) const {
  return InkWidth(Small_, text);
}

int Overlays::LargeWidth(const std::string& text) const {
  return InkWidth(Large_, text);
}

void Overlays::DrawPause(const OverlayPicture& picture) const {
  const size_t count = static_cast<size_t>(picture.Width) * static_cast<size_t>(picture.Height);
  for (size_t i = 0; i < count; ++i) {
    const uint32_t p = picture.Pixels[i];
    const uint32_t r = ((p >> 16) & 0xFFu) * kDimmed >> 8;
    const uint32_t g = ((p >> 8) & 0xFFu) * kDimmed >> 8;
    const uint32_t b = (p & 0xFFu) * kDimmed >> 8;
    picture.Pixels[i] = (p & 0xFF000000u) | r << 16 | g << 8 | b;
  }
  const int middle = picture.Height / 2;
  DrawLine(Large_, picture, (picture.Width - PausedWidth_) / 2, middle - 40, kPaused,
           kPausedColour);
  DrawLine(Small_, picture, (picture.Width - PauseKeysWidth_) / 2, middle, kPauseKeys,
           kPauseKeysColour);
}

void Overlays::DrawPlayAgain(const OverlayPicture& picture) const {
  DrawLine(Large_, picture, overlay_place::kPlayAgainLeft, overlay_place::kPlayAgainTop, kPlayAgain,
           kPlayAgainColour);
}

void Overlays::DrawBest(const OverlayPicture& picture, int left, int top, const std::string& line,
                        bool newBest) const {
  if (line.empty()) return;
  DrawLine(Small_, picture, left, top, line, kBestColour);
  if (newBest) {
    DrawLine(Small_, picture, left + InkWidth(Small_, line) + 10, top, kNewBest, kNewBestColour);
  }
}

void Overlays::DrawNotice(const OverlayPicture& picture, const std::string& text) const {
  if (text.empty()) return;
  DrawLine(Large_, picture, picture.Width - kNoticeMargin - LargeWidth(text), kNoticeMargin, text,
           kNoticeColour);
}
