// Drawing the shell's messages into a picture.
#include "shell/overlays.h"

#include <algorithm>
#include <vector>

#include "services/font_sizes.h"

namespace {
// The defeat text's own colour, so the play-again line reads as part of the same message.
constexpr uint32_t kPlayAgainColour = 0xAAFFFF11;
// Each colour holds red in bits 16 to 23, green in 8 to 15 and blue in the low byte, the layout
// DimBox takes apart: 0xFFFFD040 is red 255, green 208, blue 64.
constexpr uint32_t kBestColour = 0xFFC8C8DC;
constexpr uint32_t kNewBestColour = 0xFFFFD040;
constexpr uint32_t kPausedColour = 0xFFFFFFFF;
constexpr uint32_t kPauseKeysColour = 0xFFD0D0D0;
constexpr uint32_t kNoticeColour = 0xFFE0E8FF;
// The notice's distance from the picture's top and right edges.
constexpr int kNoticeMargin = 12;
// A paused picture keeps this much of its brightness, in 256ths.
constexpr uint32_t kDimmed = 90;
// Under the controls' rows it keeps this much of that again: the title's picture and buttons are
// bright enough to show through the rows otherwise.
constexpr uint32_t kUnderControls = 40;
// The box dimmed under the controls, from the title's line to the line that says how to go back.
constexpr int kControlsBoxLeft = 20;
constexpr int kControlsBoxRight = 780;
constexpr int kControlsBoxTop = 40;

const char* const kPaused = "Paused";
const char* const kMenuKeys = "Up and down to choose, left and right to change, Enter to pick";
const char* const kMenuMoreKeys = "P resumes, Escape quits, F1 shows every control";
const char* const kHelpTitle = "Controls";
const char* const kHelpBack = "F1, Escape or Enter to go back";
const char* const kHelpLine = "F1 controls   P pause   Escape quits";
// The controls, two columns: the keys, and what they do.
const ControlLine kControls[] = {
    {"Mouse, arrow keys, W A S D", "steer the ship; move the cursor on the title"},
    {"Left button, Space, Z", "fire (firing costs experience); choose START or QUIT"},
    {"Escape", "quit, on the title and in the game"},
    {"P, Pause", "pause: the menu of sound, screen and mouse"},
    {"F1", "these controls, in the game as in the pause"},
    {"F11, Alt+Enter", "full screen or window"},
    {"F12", "save a screenshot in Pictures/Starvolley"},
    {"Print Screen", "the same, where the desktop leaves the key to the game"},
    {"M", "mute and unmute"},
    {"+ and -", "volume up and down"},
    {"Enter; R", "start; after a defeat, play again; R: its last moments"},
    {"Watching: Space, [ and ]", "pause and play; slower and faster (1/4x to 16x)"},
    {"Watching: , and .", "a frame back and on; Left and Right: ten seconds"},
    {"Watching: Home, End, 1-9", "the start, the end, the start of wave N"},
    {"Watching: T, the timeline", "take over from the frame shown; click or drag seeks"},
    {"Watching: gamepad", "A pause, shoulders speed, d-pad steps a frame, Y takes over"},
    {"Gamepad stick, d-pad", "steer; A or right trigger fires, A starts on the title"},
    {"Gamepad Start, Back", "pause, or start on the title; quit, from the pause"},
};
constexpr uint32_t kMenuColour = 0xFFC0C4D0;
constexpr uint32_t kMenuChosenColour = 0xFFFFD040;
constexpr uint32_t kMenuChosenBand = 0xFF303848;
constexpr uint32_t kHelpKeyColour = 0xFFFFD040;
constexpr uint32_t kVersionColour = 0xFF9098A8;
constexpr uint32_t kHelpLineColour = 0xFFA8B0C0;
constexpr int kControlsTop = 96;
constexpr int kControlsRow = 24;
// The keys have 270 pixels before the second column starts at 320. DrawLine gives text the room up
// to the picture's right edge, so a longer key text would run into its description.
constexpr int kControlsKeysLeft = 50;
constexpr int kControlsWhatLeft = 320;
const char* const kPlayAgain = "Press Enter to play again";
const char* const kLastMoments = "R: watch the last moments";
const char* const kNewBest = "New best!";
const char* const kEndOfReplay = "End of replay";
const char* const kEndKeys = "Escape to quit";
constexpr int kFootMargin = 12;

// The width of text from its ink: drawn once into a scratch picture, the last column touched.
int InkWidth(const Font& font, const std::string& text) {
  // Ink past this width isn't measured, so no text is reported wider than 800 pixels.
  constexpr int kScratchWidth = 800;
  const int height = font.LineHeight() + 4;
  // The scratch picture starts as zeros, so a pixel that isn't zero afterwards was touched by the
  // text.
  std::vector<uint32_t> scratch(static_cast<size_t>(kScratchWidth * height), 0u);
  font.DrawText(scratch.data(), kScratchWidth, height, {0, 0, kScratchWidth, height}, text,
                0xFFFFFFFF);
  int right = 0;
  for (int y = 0; y < height; ++y) {
    // Starting at the widest column found so far skips pixels that couldn't raise the result. Ink
    // whose last column is 9 gives 10, and text that leaves no ink gives 0.
    for (int x = right; x < kScratchWidth; ++x) {
      if (scratch[static_cast<size_t>(y * kScratchWidth + x)] != 0u) right = x + 1;
    }
  }
  return right;
}

// Darkens the rows [top, bottom) of the picture to kDimmed of their brightness.
void DimRows(const OverlayPicture& picture, int top, int bottom) {
  DimBox(picture, 0, top, picture.Width, bottom, kDimmed);
}

void DrawLine(const Font& font, const OverlayPicture& picture, int left, int top,
              const std::string& text, uint32_t colour) {
  // The four spare rows are the same as in InkWidth's scratch picture, so text is measured and
  // drawn in a rectangle of one height.
  const TextRect rect{left, top, picture.Width, top + font.LineHeight() + 4};
  font.DrawText(picture.Pixels, picture.Width, picture.Height, rect, text, colour);
}

// Fills a rectangle, clipped to the picture.
void FillBox(const OverlayPicture& picture, int left, int top, int right, int bottom,
             uint32_t colour) {
  // Right and bottom are exclusive. A box wholly outside the picture leaves both loops nothing to
  // do, and the indices are never negative.
  for (int y = std::max(top, 0); y < std::min(bottom, picture.Height); ++y) {
    for (int x = std::max(left, 0); x < std::min(right, picture.Width); ++x) {
      picture.Pixels[static_cast<size_t>(y) * static_cast<size_t>(picture.Width) +
                     static_cast<size_t>(x)] = colour;
    }
  }
}
}  // namespace

// Works in place on the pixels given, so dimming the same area twice multiplies the two factors;
// DrawHelp relies on this for its darker box.
void DimBox(const OverlayPicture& picture, int left, int top, int right, int bottom,
            uint32_t keep) {
  for (int y = std::max(top, 0); y < std::min(bottom, picture.Height); ++y) {
    for (int x = std::max(left, 0); x < std::min(right, picture.Width); ++x) {
      uint32_t& p = picture.Pixels[static_cast<size_t>(y) * static_cast<size_t>(picture.Width) +
                                   static_cast<size_t>(x)];
      // The product is taken before the shift: a red of 200 with keep 90 is 18000 >> 8, which is
      // 70. A keep of 256 leaves a channel as it was; one far above it would carry bits into the
      // neighbouring channel.
      const uint32_t r = ((p >> 16) & 0xFFu) * keep >> 8;
      const uint32_t g = ((p >> 8) & 0xFFu) * keep >> 8;
      const uint32_t b = (p & 0xFFu) * keep >> 8;
      // The top byte is carried over undimmed. The shifts bind tighter than the bars, so each
      // channel lands back in its own place.
      p = (p & 0xFF000000u) | r << 16 | g << 8 | b;
    }
  }
}

// Members are initialised in the order the class declares them, so both fonts exist before the
// widths are measured with them. These fixed texts are measured once here because InkWidth fills
// and scans a whole scratch picture on every call.
Overlays::Overlays(GlyphLoader& glyphs)
    : Small_(glyphs, kSmallFontPixels),
      Large_(glyphs, kLargeFontPixels),
      PausedWidth_(InkWidth(Large_, kPaused)),

      EndOfReplayWidth_(InkWidth(Large_, kEndOfReplay)),
      EndKeysWidth_(InkWidth(Small_, kEndKeys)) {}

// Nothing is remembered between calls: each one draws the text into a new scratch picture, so a
// caller that needs the width often should keep it.
int Overlays::SmallWidth(const std::string& text) const {
  return InkWidth(Small_, text);
}

int Overlays::LargeWidth(const std::string& text) const {
  return InkWidth(Large_, text);
}

// Right-aligned by its measured ink: a version 60 pixels wide on an 800-pixel picture starts at
// 728 and ends 12 short of the edge.
void Overlays::DrawVersion(const OverlayPicture& picture, const std::string& version) const {
  DrawLine(Small_, picture, picture.Width - kFootMargin - SmallWidth(version),
           picture.Height - kFootMargin - Small_.LineHeight(), version, kVersionColour);
}

void Overlays::DrawCentred(const Font& font, const OverlayPicture& picture, int top,
                           const std::string& text, uint32_t colour) const {
  // Half of the room left over goes before the text: 200 pixels of ink on an 800-pixel picture
  // start at 300.
  DrawLine(font, picture, (picture.Width - InkWidth(font, text)) / 2, top, text, colour);
}

void Overlays::DrawPauseMenu(const OverlayPicture& picture, const PauseMenu& menu,
                             const MenuValues& values, const std::string& version) const {
  using namespace menu_place;
  // The dimming changes the picture itself, so every call needs a fresh copy of the frame; drawing
  // over an earlier result would darken it again.
  DimRows(picture, 0, picture.Height);
  DrawLine(Large_, picture, (picture.Width - PausedWidth_) / 2, kMenuTop - 60, kPaused,
           kPausedColour);
  for (int i = 0; i < kMenuLines; ++i) {
    // The row number is cast straight to a MenuLine, so the enum's values must run from 0 in the
    // order shown. PauseMenu::LineAt makes the same cast from the same top and row height, which
    // keeps clicks on the row drawn here.
    const auto line = static_cast<MenuLine>(i);
    const int top = kMenuTop + i * kMenuLineHeight;
    const bool chosen = line == menu.Selected();
    // The band stops 4 pixels short of the row height, leaving a gap between rows, and it's filled
    // before the text so that it lies behind it.
    if (chosen)
      FillBox(picture, kMenuLeft, top, kMenuRight, top + kMenuLineHeight - 4, kMenuChosenBand);
    DrawCentred(Large_, picture, top + (kMenuLineHeight - 4 - Large_.LineHeight()) / 2,
                PauseMenu::Text(line, values), chosen ? kMenuChosenColour : kMenuColour);
  }
  const int keysTop = kMenuTop + kMenuLines * kMenuLineHeight + 16;
  DrawCentred(Small_, picture, keysTop, kMenuKeys, kPauseKeysColour);
  DrawCentred(Small_, picture, keysTop + 20, kMenuMoreKeys, kPauseKeysColour);
  DrawVersion(picture, version);
}

void Overlays::DrawHelp(const OverlayPicture& picture, const std::string& version) const {
  DimRows(picture, 0, picture.Height);
  // Counted from the built-in table, whichever list is shown: 18 rows of 24 from 96 end at 528,
  // and 20 more put the way back at 548.
  const int backTop = kControlsTop + static_cast<int>(std::size(kControls)) * kControlsRow + 20;
  // This comes on top of the dimming of the whole picture: a channel of 255 falls to 89 there and
  // to 13 inside the box.
  DimBox(picture, kControlsBoxLeft, kControlsBoxTop, kControlsBoxRight,
         backTop + Small_.LineHeight() + 12, kUnderControls);
  DrawCentred(Large_, picture, 50, kHelpTitle, kPausedColour);
  int top = kControlsTop;
  // Both arms must be spans for the choice to have one type. A span owns nothing, so lines set
  // through UseControls are read where the caller keeps them.
  for (const ControlLine& control :
       Controls_.empty() ? std::span<const ControlLine>(kControls) : Controls_) {
    DrawLine(Small_, picture, kControlsKeysLeft, top, control[0], kHelpKeyColour);
    DrawLine(Small_, picture, kControlsWhatLeft, top, control[1], kMenuColour);
    top += kControlsRow;
  }
  DrawCentred(Small_, picture, backTop, kHelpBack, kPauseKeysColour);
  DrawVersion(picture, version);
}

void Overlays::DrawHelpLine(const OverlayPicture& picture, const std::string& version) const {
  // Keys and version are joined before measuring, so the pair is aligned to the right margin as
  // one text.
  const std::string line = std::string(kHelpLine) + "   " + version;
  DrawLine(Small_, picture, picture.Width - kFootMargin - SmallWidth(line),
           overlay_place::kHelpLineTop, line, kHelpLineColour);
}

void Overlays::DrawEndOfReplay(const OverlayPicture& picture) const {
  // The whole picture darkened, as a pause does, so nothing of the last frame stands out more
  // than the rest; the words above the middle, clear of the game's own messages there.
  DimRows(picture, 0, picture.Height);
  // The clamp keeps the top within a picture lower than 170 rows. On one of 600 the heading goes
  // to 184 and the keys to 222.
  const int top = std::clamp(overlay_place::kEndOfReplayTop, 0, picture.Height);
  DrawLine(Large_, picture, (picture.Width - EndOfReplayWidth_) / 2, top + 14, kEndOfReplay,
           kPausedColour);
  DrawLine(Small_, picture, (picture.Width - EndKeysWidth_) / 2, top + 52, kEndKeys,
           kPauseKeysColour);
}

void Overlays::DrawPlayAgain(const OverlayPicture& picture) const {
  DrawLine(Large_, picture, overlay_place::kPlayAgainLeft, overlay_place::kPlayAgainTop, kPlayAgain,
           kPlayAgainColour);
}

void Overlays::DrawLastMoments(const OverlayPicture& picture) const {
  DrawLine(Small_, picture, overlay_place::kPlayAgainLeft, overlay_place::kLastMomentsTop,
           kLastMoments, kPlayAgainColour);
}

void Overlays::DrawBest(const OverlayPicture& picture, int left, int top, const std::string& line,
                        bool newBest) const {
  // An empty line also suppresses "New best!", whatever newBest says.
  if (line.empty()) return;
  DrawLine(Small_, picture, left, top, line, kBestColour);
  if (newBest) {
    // Placed 10 pixels past the line's ink: a line at 80 with 150 pixels of ink puts it at 240.
    DrawLine(Small_, picture, left + InkWidth(Small_, line) + 10, top, kNewBest, kNewBestColour);
  }
}

void Overlays::DrawNotice(const OverlayPicture& picture, const std::string& text) const {
  // The theatre calls this for every picture it shows, so returning here also saves measuring when
  // there is no notice.
  if (text.empty()) return;
  DrawLine(Large_, picture, picture.Width - kNoticeMargin - LargeWidth(text),
           overlay_place::kNoticeTop, text, kNoticeColour);
}
