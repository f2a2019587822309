// The wave-8 mothership: a dark, heavy hull with a glowing core, wide at the stern and pointed
// at the player. Its lower-left cell is also the first explosion frame, so the hull keeps out
// of both lower corners and hangs a wing cannon above each; the spark in the shared cell then
// reads as the left cannon's muzzle flash, and the right one is given the same flash.
#include <cmath>

#include "tools/atlas/lamp.h"
#include "tools/atlas/layout.h"
#include "tools/atlas/noise.h"
#include "tools/atlas/paint.h"
#include "tools/atlas/shapes.h"
#include "tools/atlas/spark.h"
#include "tools/atlas/sprites.h"

namespace {

constexpr Colour Gunmetal = Hex(0x3C4252);
constexpr Colour DarkMetal = Hex(0x1E222C);
constexpr Colour CoreRed = Hex(0xFF3048);
constexpr float kCannonX = 92.7f;  // the centre of a lower corner cell, in design units

float Hull(Vec2 p) {
  return Polygon(MirrorX(p), {Vec2{-9, 88},
                              {0, 88},
                              {20, 68},
                              {36, 42},
                              {56, 28},
                              {100, 22},
                              {118, 6},
                              {120, -28},
                              {106, -60},
                              {78, -80},
                              {38, -89},
                              {-9, -89}});
}

float Wing(Vec2 p) {
  return Polygon(MirrorX(p), {Vec2{50, -40}, {104, -22}, {114, 4}, {100, 16}, {60, 18}, {44, 8}});
}

// Worn plating: a little noise so the big dark surfaces do not look flat.
Colour Plating(Vec2 p, Colour base) {
  const float wear = ValueNoise(p * 0.12f, 7) * 0.6f + ValueNoise(p * 0.4f, 8) * 0.4f;
  return base * (0.85f + 0.3f * wear);
}

void PaintGroove(Canvas& canvas, const Frame& frame, float (*shape)(Vec2), float width) {
  Paint(
      canvas, frame, [&](Vec2 p) { return Ring(shape(p), width); },
      [](Vec2, float) { return Ink(Hex(0x0A0C12), 0.85f); });
}

}  // namespace

void DrawBoss(Canvas& canvas) {
  const Frame frame = BossFrame();
  // Engine glow along the stern, at the top of the screen.
  PaintGlow(
      canvas, frame,
      [](Vec2 p) {
        const Vec2 q = MirrorX(p);
        return std::min(Box(q, {20, -87.5f}, {8, 1.0f}, 1.0f), Box(q, {58, -82}, {7, 1.0f}, 1.0f));
      },
      Hex(0xFF6040), 3.0f);
  // Wing cannons, hanging down above the lower corners.
  const auto cannons = [](Vec2 p) {
    const Vec2 q = MirrorX(p);
    return std::min(Box(q, {kCannonX, 24}, {6.5f, 16}, 2.5f),
                    Box(q, {kCannonX, 34}, {3.0f, 8}, 1.0f));
  };
  PaintBody(canvas, frame, cannons, Hex(0x565E70), {.Bevel = 2.5f, .Shine = 0.6f, .Rim = 1.0f});
  GlowCircle(canvas, frame, {kCannonX, 41.5f}, 1.2f, Hex(0xFFA040), 1.2f, Sides::Both);
  PaintBodyWith(
      canvas, frame, Hull,
      [](Vec2 p) { return Plating(p, Mix(Gunmetal * 1.1f, DarkMetal, SmoothStep(-80, 80, p.Y))); },
      {.Bevel = 6.0f, .Shine = 0.4f, .Rim = 1.2f, .Ambient = 0.4f});
  PaintBodyWith(canvas, frame, Wing, [](Vec2 p) { return Plating(p, Gunmetal * 1.15f); },
                {.Bevel = 4.0f, .Shine = 0.5f, .Rim = 1.0f, .Ambient = 0.4f});
  PaintGroove(canvas, frame, Wing, 1.0f);
  // Armour ribs running from the core out to the stern.
  const auto ribs = [](Vec2 p) {
    const Vec2 q = MirrorX(p);
    float d = Capsule(q, {18, -30}, {34, -78}, 3.0f);
    d = std::min(d, Capsule(q, {34, -18}, {80, -60}, 3.0f));
    d = std::min(d, Capsule(q, {22, 26}, {30, 52}, 2.5f));
    return d;
  };
  PaintBody(canvas, frame, ribs, Gunmetal * 1.3f,
            {.Bevel = 2.0f, .Shine = 0.5f, .Rim = 0.8f, .Ambient = 0.4f});
  // The prow: a darker armoured wedge pointing down.
  const auto prow = [](Vec2 p) {
    return Polygon(MirrorX(p), {Vec2{-9, 80}, {0, 80}, {14, 62}, {16, 40}, {-9, 40}});
  };
  PaintBodyWith(canvas, frame, prow, [](Vec2 p) { return Plating(p, DarkMetal * 1.4f); },
                {.Bevel = 3.0f, .Shine = 0.5f, .Rim = 1.0f, .Ambient = 0.4f});
  // Turrets on the wings.
  for (float x : {-72.0f, 72.0f}) {
    PaintBody(canvas, frame,
              [x](Vec2 p) {
                return Capsule(p, {x, -6}, {x, 14}, 2.0f);
              },
              Hex(0x2A2E38), {.Bevel = 1.2f, .Shine = 0.5f, .Rim = 0.8f});
    PaintBody(canvas, frame,
              [x](Vec2 p) {
                return Circle(p, {x, -8}, 8.0f);
              },
              Gunmetal * 1.25f, {.Bevel = 4.0f, .Shine = 0.7f, .Rim = 1.0f, .Ambient = 0.4f});
    PaintLamp(canvas, frame, {x, -8}, 3.0f, CoreRed);
  }
  // Running lights along the wings' trailing edge.
  for (int i = 0; i < 4; ++i) {
    const float x = 60.0f + 14.0f * static_cast<float>(i);
    const float y = -30.0f + 4.0f * static_cast<float>(i) + (i == 3 ? 8.0f : 0.0f);
    PaintLamp(canvas, frame, {-x, y}, 2.6f, Hex(0xFF8060));
    PaintLamp(canvas, frame, {x, y}, 2.6f, Hex(0xFF8060));
  }
  // The core: a glowing eye in an armoured socket at the hull's heart.
  PaintBody(canvas, frame,
            [](Vec2 p) {
              return Circle(p, {0, 0}, 29.0f);
            },
            Gunmetal * 1.4f, {.Bevel = 5.0f, .Shine = 0.8f, .Rim = 1.2f, .Ambient = 0.4f});
  PaintBody(canvas, frame,
            [](Vec2 p) {
              return Circle(p, {0, 0}, 22.0f);
            },
            Hex(0x140608), {.Bevel = 2.0f, .Shine = 0.3f, .Rim = 0.0f});
  GlowCircle(canvas, frame, {0, 0}, 11.0f, CoreRed, 11.0f);
  GlowCircle(canvas, frame, {0, 0}, 6.0f, Hex(0xFFC080), 5.0f);
  GlowCircle(canvas, frame, {0, 0}, 2.5f, Hex(0xFFFFFF), 3.0f);
  // A smaller glow in the prow and the bridge windows in the stern.
  PaintLamp(canvas, frame, {0, 62}, 5.0f, CoreRed);
  GlowBox(canvas, frame, {0, -60}, {14, 1.2f}, 1.0f, Hex(0xFFB080), 2.0f);
  // The right cannon's muzzle flash, the twin of the spark in the shared lower-left cell.
  const AtlasCell lowerRight{kBossCell.Column + kBossCell.Columns - 1,
                             kBossCell.Row + kBossCell.Rows - 1};
  PaintSpark(canvas, CellFrame(lowerRight, 64, 64));
}
