// Drawing the shell's messages into a picture.
#include "shell/overlays.h"

#include <algorithm>
#include <vector>

#include "services/font_sizes.h"

namespace {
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
const char* const kEndOfReplay = "End of replay";
const char* const kEndKeys = "Escape to quit";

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

// Darkens the rows [top, bottom) of the picture to kDimmed of their brightness.
void DimRows(const OverlayPicture& picture, int top, int bottom) {
  for (size_t i = static_cast<size_t>(top) * static_cast<size_t>(picture.Width);
       i < static_cast<size_t>(bottom) * static_cast<size_t>(picture.Width); ++i) {
    const uint32_t p = picture.Pixels[i];
    const uint32_t r = ((p >> 16) & 0xFFu) * kDimmed >> 8;
    const uint32_t g = ((p >> 8) & 0xFFu) * kDimmed >> 8;
    const uint32_t b = (p & 0xFFu) * kDimmed >> 8;
    picture.Pixels[i] = (p & 0xFF000000u) | r << 16 | g << 8 | b;
  }
}

void DrawLine(const Font& font, const OverlayPicture& picture, int left, int top,
              const std::string& text, uint32_t colour) {
  const TextRect rect{left, top, picture.Width, top + font.LineHeight() + 4};
  font.DrawText(picture.Pixels, picture.Width, picture.Height, rect, text, colour);
}
}  // namespace

Overlays::Overlays(GlyphLoader& glyphs)
    : Small_(glyphs, kSmallFontPixels),
      Large_(glyphs, kLargeFontPixels),
      PausedWidth_(InkWidth(Large_, kPaused)),
      PauseKeysWidth_(InkWidth(Small_, kPauseKeys)),
      EndOfReplayWidth_(InkWidth(Large_, kEndOfReplay)),
      EndKeysWidth_(InkWidth(Small_, kEndKeys)) {}

int Overlays::SmallWidth(const std::string& text) const {
  return InkWidth(Small_, text);
}

int Overlays::LargeWidth(const std::string& text) const {
  return InkWidth(Large_, text);
}

void Overlays::DrawPause(const OverlayPicture& picture) const {
  DimRows(picture, 0, picture.Height);
  const int middle = picture.Height / 2;
  DrawLine(Large_, picture, (picture.Width - PausedWidth_) / 2, middle - 40, kPaused,
           kPausedColour);
  DrawLine(Small_, picture, (picture.Width - PauseKeysWidth_) / 2, middle, kPauseKeys,
           kPauseKeysColour);
}

void Overlays::DrawEndOfReplay(const OverlayPicture& picture) const {
  // On a dimmed band above the middle, clear of the game's own messages (the wave announcement
  // and the defeat line at the middle), while the rest of the last frame stays in full view.
  const int top = std::clamp(overlay_place::kEndOfReplayTop, 0, picture.Height);
  const int bottom = std::clamp(top + overlay_place::kEndOfReplayHeight, 0, picture.Height);
  DimRows(picture, top, bottom);
  DrawLine(Large_, picture, (picture.Width - EndOfReplayWidth_) / 2, top + 14, kEndOfReplay,
           kPausedColour);
  DrawLine(Small_, picture, (picture.Width - EndKeysWidth_) / 2, top + 52, kEndKeys,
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
