// The player's side of the atlas: the white and steel-blue fighter, the gold power-up orb, the
// background star sparkle and the title screen's arrow cursor.
#include <array>
#include <cmath>

#include "tools/atlas/layout.h"
#include "tools/atlas/paint.h"
#include "tools/atlas/shapes.h"
#include "tools/atlas/sprites.h"

namespace {

constexpr Colour HullWhite = Hex(0xE4EAF2);
constexpr Colour SteelBlue = Hex(0x3F72A8);
constexpr Colour DeepBlue = Hex(0x1C3558);
constexpr Colour EngineCyan = Hex(0x40C8FF);

// Right halves of the fighter's parts, closed far left of the centre line so that the folded
// shape has no seam along it.
float Fuselage(Vec2 p) {
  return Polygon(MirrorX(p), {Vec2{-9, -20.5f},
                              {0, -20.5f},
                              {1.6f, -16.5f},
                              {3.4f, -9},
                              {4.6f, 2},
                              {4.8f, 12},
                              {3.6f, 18.5f},
                              {-9, 18.5f}});
}
float Wings(Vec2 p) {
  return Polygon(
      MirrorX(p),
      {Vec2{-9, -3}, {3, -5}, {26.5f, 9.5f}, {27.5f, 13.5f}, {22, 14.2f}, {4, 12.5f}, {-9, 12.5f}});
}
float Canards(Vec2 p) {
  return Polygon(MirrorX(p), {Vec2{3, -12}, {10.5f, -6}, {10.5f, -4}, {3.5f, -6}});
}
float Engines(Vec2 p) {
  return Box(MirrorX(p), {6.2f, 14.5f}, {2.4f, 5.2f}, 1.6f);
}
float Fins(Vec2 p) {
  return Polygon(MirrorX(p), {Vec2{8, 5}, {10.5f, 8}, {11.2f, 18.5f}, {9.2f, 18.5f}, {8, 14}});
}

}  // namespace

void DrawShip(Canvas& canvas, const Frame& frame) {
  // Exhaust first, so the engines sit on top of their own flames.
  GlowEllipse(canvas, frame, {6.2f, 19.0f}, {1.4f, 1.3f}, EngineCyan * 0.9f, 1.2f, Sides::Both);
  PaintBody(canvas, frame, Wings, SteelBlue, {.Bevel = 3.0f, .Shine = 0.35f, .Rim = 0.9f});
  PaintBodyWith(
      canvas, frame,
      [](Vec2 p) {
        return Polygon(MirrorX(p), {Vec2{14, 2.5f}, {26.5f, 9.5f}, {27.5f, 13.5f}, {24, 13.8f}});
      },
      [](Vec2) { return HullWhite * 0.9f; }, {.Bevel = 1.2f, .Shine = 0.3f, .Rim = 0.0f});
  PaintBody(canvas, frame, Fins, DeepBlue + Colour{0.1f, 0.15f, 0.2f},
            {.Bevel = 1.5f, .Shine = 0.3f, .Rim = 0.8f});
  PaintBody(canvas, frame, Canards, SteelBlue, {.Bevel = 1.5f, .Shine = 0.3f, .Rim = 0.8f});
  PaintBody(canvas, frame, Engines, Hex(0x8E9AAC), {.Bevel = 2.0f, .Shine = 0.4f, .Rim = 0.8f});
  PaintBodyWith(canvas, frame, Fuselage,
                [](Vec2 p) {
                  // A steel-blue spine stripe down the white hull.
                  const float stripe =
                      SmoothStep(1.3f, 0.8f, std::fabs(p.X)) * SmoothStep(-4, -1, p.Y);
                  return Mix(HullWhite, SteelBlue, stripe * 0.85f);
                },
                {.Bevel = 4.0f, .Shine = 0.6f, .Rim = 0.9f});
  // Canopy: dark glass with a bright glint.
  PaintBodyWith(
      canvas, frame,
      [](Vec2 p) {
        return Ellipse(p, {0, -9}, {2.3f, 5.0f});
      },
      [](Vec2 p) { return Mix(Hex(0x5ED0FF), Hex(0x0B2040), SmoothStep(-12, -5, p.Y)); },
      {.Bevel = 2.0f, .Shine = 1.0f, .Rim = 0.7f});
  // Engine nozzles glow where the exhaust leaves them.
  GlowBox(canvas, frame, {6.2f, 19.2f}, {1.4f, 0.5f}, 0.4f, Hex(0xC8F4FF), 1.2f, Sides::Both);
}

namespace {

void DrawStar(Canvas& canvas) {
  const Frame frame = StarFrame();
  // A bright point with four short rays, wider than thin lines so it survives the shrinking.
  const auto rays = [](Vec2 p) {
    const Vec2 q{std::fabs(p.X), std::fabs(p.Y)};
    return std::min(Taper(q, {0, 0}, {2.9f, 0}, 0.5f, 0.05f),
                    Taper(q, {0, 0}, {0, 2.1f}, 0.5f, 0.05f));
  };
  PaintGlow(canvas, frame, rays, Hex(0x8FAFFF) * 0.7f, 0.45f);
  GlowCircle(canvas, frame, {0, 0}, 0.5f, Hex(0xFFFFFF), 1.2f);
}

void DrawPowerUp(Canvas& canvas) {
  const Frame frame = PowerUpFrame();
  GlowCircle(canvas, frame, {0, 0}, 4.5f, Hex(0xB06000), 0.7f);
  PaintBodyWith(
      canvas, frame,
      [](Vec2 p) {
        return Circle(p, {0, 0}, 4.5f);
      },
      [](Vec2 p) { return Mix(Hex(0xFFD860), Hex(0xC07810), SmoothStep(-4, 4, p.Y + p.X * 0.3f)); },
      {.Bevel = 2.6f, .Shine = 0.9f, .Rim = 0.35f});
  // A five-pointed star pressed into the orb.
  std::array<Vec2, 10> star{};
  for (size_t i = 0; i < star.size(); ++i) {
    const float angle = static_cast<float>(i) * 3.14159265f / 5.0f;
    const float radius = i % 2 == 0 ? 3.1f : 1.25f;
    star[i] = {radius * std::sin(angle), -radius * std::cos(angle) + 0.1f};
  }
  PaintBody(canvas, frame, [&star](Vec2 p) { return Polygon(p, star); }, Hex(0xFFF6D0),
            {.Bevel = 0.7f, .Shine = 0.6f, .Rim = 0.3f, .Ambient = 0.6f});
}

void DrawCursor(Canvas& canvas) {
  const Frame frame = CursorFrame();
  // The hot spot is the cell's centre: the arrow's tip sits exactly there.
  constexpr float s = 0.54f;
  const auto arrow = [](Vec2 p) {
    return Polygon(p, {Vec2{0, 0},
                       {0, 16 * s},
                       {3.8f * s, 12.4f * s},
                       {6.6f * s, 18.3f * s},
                       {9.4f * s, 17.0f * s},
                       {6.6f * s, 11.2f * s},
                       {11.6f * s, 11.2f * s}});
  };
  PaintBodyWith(canvas, frame, arrow,
                [](Vec2 p) { return Mix(Hex(0xFFFFFF), Hex(0xA8C8F0), p.Y / 10.0f); },
                {.Bevel = 1.0f, .Shine = 0.4f, .Rim = 0.8f, .Ambient = 0.75f});
}

}  // namespace

void DrawPlayerSprites(Canvas& canvas) {
  DrawShip(canvas, ShipFrame());
  DrawStar(canvas);
  DrawPowerUp(canvas);
  DrawCursor(canvas);
}
