// Drawing the timeline and the taken-over mark.
#include "shell/theatre/timeline_overlay.h"

#include <algorithm>
#include <string>

namespace {
// Alpha is the top byte, then red, green and blue. Fill ignores the top byte and Text replaces it
// with the fade; only the taken-over mark uses its own.
constexpr uint32_t kTextColour = 0xFFE0E8FF;
constexpr uint32_t kTrackColour = 0xFF505868;
constexpr uint32_t kPlayedColour = 0xFFFFD040;
constexpr uint32_t kWaveMarkColour = 0xFF60C0FF;
constexpr uint32_t kLossMarkColour = 0xFFFF4040;
constexpr uint32_t kKnobColour = 0xFFFFFFFF;
constexpr uint32_t kTakenOverColour = 0xFFFFB060;
// The band behind the timeline keeps this much of the picture's brightness, in 256ths.
constexpr uint32_t kBandDimmed = 80;

// Blends the three colour bytes and keeps the top byte of the pixel below. alpha must be 0 to 255,
// or 255 - alpha wraps. 0x50 under 0xFF at 128 gives (80 * 127 + 255 * 128) / 255 = 167.
uint32_t Mix(uint32_t under, uint32_t over, uint32_t alpha) {
  uint32_t out = under & 0xFF000000u;
  for (int shift = 0; shift < 24; shift += 8) {
    const uint32_t u = (under >> shift) & 0xFFu;
    const uint32_t o = (over >> shift) & 0xFFu;
    out |= ((u * (255 - alpha) + o * alpha) / 255) << shift;
  }
  return out;
}

// right and bottom are exclusive. The box is clipped to the picture, so marks and the knob may
// reach over an edge.
void Fill(const OverlayPicture& picture, int left, int top, int right, int bottom, uint32_t colour,
          uint32_t alpha) {
  for (int y = std::max(top, 0); y < std::min(bottom, picture.Height); ++y) {
    for (int x = std::max(left, 0); x < std::min(right, picture.Width); ++x) {
      uint32_t& p = picture.Pixels[static_cast<size_t>(y) * static_cast<size_t>(picture.Width) +
                                   static_cast<size_t>(x)];
      p = Mix(p, colour, alpha);
    }
  }
}

// At alpha 255 the factor is 80, at 128 it is 256 - 88 = 168, and it nears 256, no darkening, as
// the timeline fades.
void Dim(const OverlayPicture& picture, int top, uint32_t alpha) {
  // The band darkens the picture under it as far as the timeline is shown.
  DimBox(picture, 0, top, picture.Width, picture.Height, 256 - (256 - kBandDimmed) * alpha / 255);
}

// The reverse of Theatre::FrameAt, so the knob lands under the pointer that sought, give or take
// rounding. Frame 541 of 1081 gives 150 + 540 * 540 / 1080 = 420.
int TrackX(int64_t frame, int64_t length) {
  using namespace timeline_place;
  // Also keeps the division below from dividing by zero when the length is 1.
  if (length <= 1) return kTrackLeft;
  return kTrackLeft + static_cast<int>((std::clamp<int64_t>(frame, 1, length) - 1) *
                                       (kTrackRight - kTrackLeft) / (length - 1));
}

void Text(const OverlayPicture& picture, const Font& small, int left, int top,
          const std::string& text, uint32_t alpha) {
  const uint32_t colour = (alpha << 24) | (kTextColour & 0x00FFFFFFu);
  small.DrawText(picture.Pixels, picture.Width, picture.Height,
                 {left, top, picture.Width, top + small.LineHeight() + 4}, text, colour);
}
}  // namespace

// Painted from back to front: the dimmed band, the track, the played part, the marks and last the
// knob, which must stay visible over all of them.
void DrawTimeline(const OverlayPicture& picture, const Font& small, const TimelineView& view) {
  using namespace timeline_place;
  if (view.Alpha == 0) return;
  const uint32_t a = view.Alpha;
  Dim(picture, kBandTop, a);
  // Centres the line on the track's middle, y 573, then lifts it by 2: a line height of 18 gives
  // 562.
  const int textTop = kTrackTop + kTrackHeight / 2 - small.LineHeight() / 2 - 2;
  Text(picture, small, 14, textTop, TheatreTime(view.Position) + " / " + TheatreTime(view.Length),
       a);
  // The extra pixel takes in kTrackRight itself, where TrackX puts the last frame.
  Fill(picture, kTrackLeft, kTrackTop, kTrackRight + 1, kTrackTop + kTrackHeight, kTrackColour, a);
  const int at = TrackX(view.Position, view.Length);
  Fill(picture, kTrackLeft, kTrackTop, at + 1, kTrackTop + kTrackHeight, kPlayedColour, a);
  if (view.Marks) {
    for (const TheatreMark& mark : *view.Marks) {
      const int x = TrackX(mark.Frame, view.Length);
      const bool loss = mark.What == TheatreMark::Kind::Loss;
      // Two pixels wide and standing on the track. A loss is three pixels taller, so its tip shows
      // even where a wave's mark covers the rest.
      Fill(picture, x - 1, kTrackTop - (loss ? 10 : 7), x + 1, kTrackTop,
           loss ? kLossMarkColour : kWaveMarkColour, a);
    }
  }
  // Seven pixels wide, centred on the position, and four pixels beyond the track above and below.
  Fill(picture, at - 3, kTrackTop - 4, at + 4, kTrackTop + kTrackHeight + 4, kKnobColour, a);
  Text(picture, small, kTrackRight + 16, textTop, view.Speed + (view.Paused ? "  Paused" : ""), a);
}

// Placed from the picture's own height, unlike the timeline's fixed rows, and drawn at full
// strength with no fade.
void DrawTakenOverMark(const OverlayPicture& picture, const Font& small) {
  small.DrawText(picture.Pixels, picture.Width, picture.Height,
                 {14, picture.Height - 12 - small.LineHeight(), picture.Width, picture.Height},
                 "Taken over", kTakenOverColour);
}
