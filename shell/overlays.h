// The shell's messages over the game's finished picture: the pause menu, the controls, the
// play-again line under the defeat text, the personal best, the title's line of keys and the
// short notices. Drawn with our own fonts straight into a copy of the
// picture, after the game's frame, so nothing of them reaches the game's drawing or its trace.
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "services/control_line.h"
#include "services/font.h"
#include "services/glyph_loader.h"
#include "shell/pause_menu.h"

struct OverlayPicture {
  uint32_t* Pixels = nullptr;
  int Width = 0;
  int Height = 0;
};

// Darkens a rectangle of the picture, clipped to it, to keep 256ths of its brightness.
void DimBox(const OverlayPicture& picture, int left, int top, int right, int bottom, uint32_t keep);

class Overlays {
 public:
  // Makes the two fonts (font_sizes.h) through glyphs; throws PlatformError without them.
  explicit Overlays(GlyphLoader& glyphs);

  // The still picture of a pause: darkened, "Paused", the menu with its chosen line lit, the
  // keys that work it, and the version at the foot.
  void DrawPauseMenu(const OverlayPicture& picture, const PauseMenu& menu, const MenuValues& values,
                     const std::string& version) const;
  // The controls the help lists from now on, in place of the desktop's own (a machine with other
  // keys, as the page's); lines must outlive the overlays. Empty: the desktop's.
  void UseControls(std::span<const ControlLine> lines) { Controls_ = lines; }
  // Every control, over the darkened picture, and the version at the foot.
  void DrawHelp(const OverlayPicture& picture, const std::string& version) const;
  // The title's one line of keys at the foot of the picture, right-aligned beside the best
  // line, with the version.
  void DrawHelpLine(const OverlayPicture& picture, const std::string& version) const;
  // Under the game's "You Lost" line: "Press Enter to play again".
  void DrawPlayAgain(const OverlayPicture& picture) const;
  // Under the best line after a defeat: "R: watch the last moments".
  void DrawLastMoments(const OverlayPicture& picture) const;
  // The end of a replay: "End of replay" and the keys to leave, over the last frame darkened.
  void DrawEndOfReplay(const OverlayPicture& picture) const;
  // The best line (DescribeBest's text) at the left edge of the line whose top is top, with
  // "New best!" after it when the record was just beaten. An empty line draws nothing.
  void DrawBest(const OverlayPicture& picture, int left, int top, const std::string& line,
                bool newBest) const;

  // A short notice (the sound's "Volume 70", "Muted", "Screenshot saved") at the foot of the
  // picture on the right, above the title's line of keys: none of the game's fixed text stands
  // there (its status lines are at the top, its messages about the middle).
  void DrawNotice(const OverlayPicture& picture, const std::string& text) const;

  // The width in pixels of text in the small or large font, from its ink.
  int SmallWidth(const std::string& text) const;
  int LargeWidth(const std::string& text) const;
  // The small font, for the theatre's timeline.
  const Font& SmallFont() const { return Small_; }

 private:
  void DrawVersion(const OverlayPicture& picture, const std::string& version) const;
  void DrawCentred(const Font& font, const OverlayPicture& picture, int top,
                   const std::string& text, uint32_t colour) const;

  Font Small_;
  Font Large_;
  std::span<const ControlLine> Controls_;
  int PausedWidth_ = 0;
  int EndOfReplayWidth_ = 0;
  int EndKeysWidth_ = 0;
};

// Where the shell's lines go on the 800 x 600 picture.
namespace overlay_place {
// The game's defeat line is large text at (200, 300); the play-again line is the next line.
inline constexpr int kPlayAgainLeft = 200;
inline constexpr int kPlayAgainTop = 332;
inline constexpr int kDefeatBestTop = 368;
inline constexpr int kLastMomentsTop = 392;
// The line that offers the lost game to a score board, under the last moments' line.
inline constexpr int kDefeatSubmitTop = 412;
// On the title: the best line at the foot of the screen, clear of the buttons and right of the
// band.
inline constexpr int kTitleBestLeft = 80;
inline constexpr int kTitleBestTop = 572;
// The end of a replay: above the game's messages at the middle.
inline constexpr int kEndOfReplayTop = 170;
// The notice's top, and the title's line of keys (on the best line's row).
inline constexpr int kNoticeTop = 528;
inline constexpr int kHelpLineTop = 572;
}  // namespace overlay_place
