// The title screen's pictures: "STARVOLLEY" in bevelled gold letters with a dark outline, and
// the START and QUIT buttons as lit metal panels.
#include "tools/atlas/layout.h"
#include "tools/atlas/lettering.h"
#include "tools/atlas/paint.h"
#include "tools/atlas/shapes.h"
#include "tools/atlas/sprites.h"

namespace {

// Set large, then fitted: four or more texels of the set text to every atlas texel.
constexpr int kLetteringPointSize = 160;

void DrawTitle(Canvas& canvas, Lettering& letters) {
  const Frame frame = TitleFrame();
  letters.Fit({0, 0.5f}, 58.0f, 462.0f);
  // Two outlines: a wide dark one that holds the letters together over any background, and a
  // thin bright line just inside it.
  Paint(
      canvas, frame, [&](Vec2 p) { return letters(p) - 5.0f; },
      [](Vec2, float) { return Hex(0x0C1026); });
  Paint(
      canvas, frame, [&](Vec2 p) { return letters(p) - 2.2f; },
      [&](Vec2 p, float) { return Mix(Hex(0x6A80D0), Hex(0x283468), letters.Down(p)); });
  PaintBodyWith(canvas, frame, letters,
                [&](Vec2 p) {
                  // Gold from a pale top, through orange, to a deep red foot, with a bright band.
                  const float down = letters.Down(p);
                  Colour gold = down < 0.5f
                                    ? Mix(Hex(0xFFF6C0), Hex(0xFFB428), down / 0.5f)
                                    : Mix(Hex(0xFFB428), Hex(0xC83A10), (down - 0.5f) / 0.5f);
                  const float band = SmoothStep(0.34f, 0.4f, down) * SmoothStep(0.5f, 0.44f, down);
                  return Mix(gold, Hex(0xFFFFFF), band * 0.35f);
                },
                {.Bevel = 4.0f, .Shine = 0.6f, .Rim = 0.0f, .Ambient = 0.55f});
}

// A lit metal panel with a coloured accent and its word in the middle.
void DrawButton(Canvas& canvas, const Frame& frame, Lettering& letters, Colour accent) {
  const Vec2 half = frame.HalfExtent() - Vec2{3.6f, 3.4f};
  const auto panel = [half](Vec2 p) { return Box(p, {0, 0}, half, 9.0f); };
  PaintBodyWith(canvas, frame, panel,
                [half, accent](Vec2 p) {
                  return Mix(Mix(Hex(0x5A6A8A), accent, 0.25f), Hex(0x141A2C),
                             SmoothStep(-half.Y, half.Y, p.Y));
                },
                {.Bevel = 5.0f, .Shine = 0.5f, .Rim = 1.2f, .Ambient = 0.5f});
  // An inset frame line in the accent colour.
  Paint(
      canvas, frame,
      [half](Vec2 p) {
        return Ring(Box(p, {0, 0}, half - Vec2{5, 5}, 5.5f), 1.2f);
      },
      [accent](Vec2, float) { return Ink(accent, 0.9f); });
  letters.Fit({0, 0.5f}, 21.0f, half.X * 1.4f);
  Paint(
      canvas, frame, [&](Vec2 p) { return letters(p) - 2.0f; },
      [](Vec2, float) { return Hex(0x060810); });
  PaintBodyWith(
      canvas, frame, letters,
      [&](Vec2 p) { return Mix(Hex(0xFFFFFF), Mix(Hex(0xB0C0E0), accent, 0.4f), letters.Down(p)); },
      {.Bevel = 1.6f, .Shine = 0.5f, .Rim = 0.0f, .Ambient = 0.6f});
}

}  // namespace

bool DrawTitleScreen(Canvas& canvas) {
  auto title = Lettering::Set("STARVOLLEY", kLetteringPointSize);
  auto start = Lettering::Set("START", kLetteringPointSize);
  auto quit = Lettering::Set("QUIT", kLetteringPointSize);
  if (!title || !start || !quit) return false;
  DrawTitle(canvas, *title);
  DrawButton(canvas, StartButtonFrame(), *start, Hex(0x40E0A0));
  DrawButton(canvas, QuitButtonFrame(), *quit, Hex(0xFF5040));
  return true;
}
