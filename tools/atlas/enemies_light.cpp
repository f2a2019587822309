// The lighter enemy types, pointing down the screen: 1 the small red dart, 2 the orange beetle,
// 3 the yellow saucer and 4 the green crescent.
#include <cmath>

#include "tools/atlas/lamp.h"
#include "tools/atlas/layout.h"
#include "tools/atlas/paint.h"
#include "tools/atlas/shapes.h"
#include "tools/atlas/sprites.h"

namespace {

void DrawDart(Canvas& canvas) {
  const Frame frame = EnemyFrame(1);
  GlowEllipse(canvas, frame, {0, -13.6f}, {1.6f, 1.2f}, Hex(0xFF7030), 1.4f);
  const auto wings = [](Vec2 p) {
    return Polygon(MirrorX(p),
                   {Vec2{-9, 4}, {3, 4}, {19.5f, -10.5f}, {18, -14}, {5, -7}, {-9, -7}});
  };
  PaintBody(canvas, frame, wings, Hex(0xA01818), {.Bevel = 2.0f, .Shine = 0.35f, .Rim = 0.8f});
  const auto body = [](Vec2 p) {
    return Polygon(MirrorX(p), {Vec2{-9, 15}, {0, 15}, {3.4f, 4}, {4, -9}, {2.4f, -13}, {-9, -13}});
  };
  PaintBodyWith(canvas, frame, body,
                [](Vec2 p) { return Mix(Hex(0xFF5040), Hex(0xB01818), SmoothStep(-10, 12, p.Y)); },
                {.Bevel = 3.0f, .Shine = 0.55f, .Rim = 0.8f});
  // Dark canopy slit with a yellow sensor light, looking down at the player.
  PaintBody(canvas, frame,
            [](Vec2 p) {
              return Ellipse(p, {0, 2.5f}, {1.6f, 3.6f});
            },
            Hex(0x301010), {.Bevel = 1.0f, .Shine = 0.8f, .Rim = 0.0f});
  PaintLamp(canvas, frame, {0, 4.2f}, 2.4f, Hex(0xFFD040));
}

void DrawBeetle(Canvas& canvas) {
  const Frame frame = EnemyFrame(2);
  // Legs first, three a side, reaching out under the shell.
  const auto legs = [](Vec2 p) {
    const Vec2 q = MirrorX(p);
    float d = Capsule(q, {8, -8}, {21, -15}, 1.4f);
    d = std::min(d, Capsule(q, {21, -15}, {25, -11}, 1.1f));
    d = std::min(d, Capsule(q, {9, 0}, {24, 1}, 1.4f));
    d = std::min(d, Capsule(q, {24, 1}, {27, 6}, 1.1f));
    d = std::min(d, Capsule(q, {8, 7}, {20, 14}, 1.4f));
    d = std::min(d, Capsule(q, {20, 14}, {21, 19}, 1.1f));
    return d;
  };
  PaintBody(canvas, frame, legs, Hex(0x6A3208), {.Bevel = 1.2f, .Shine = 0.4f, .Rim = 0.7f});
  // Mandibles at the front (the bottom of the screen).
  const auto mandibles = [](Vec2 p) {
    const Vec2 q = MirrorX(p);
    return Subtract(Circle(q, {4.2f, 16.5f}, 4.6f), Circle(q, {1.6f, 19.0f}, 3.8f));
  };
  PaintBody(canvas, frame, mandibles, Hex(0x8A4010), {.Bevel = 1.2f, .Shine = 0.5f, .Rim = 0.7f});
  PaintBody(canvas, frame,
            [](Vec2 p) {
              return Ellipse(p, {0, 12.5f}, {6.5f, 4.8f});
            },
            Hex(0x5A2A0A), {.Bevel = 2.5f, .Shine = 0.5f, .Rim = 0.8f});
  // The shell: two wing cases split down the middle, spotted.
  const auto shell = [](Vec2 p) {
    return Subtract(Ellipse(p, {0, -4}, {16.0f, 15.5f}), Box(p, {0, -4}, {0.45f, 20}));
  };
  PaintBodyWith(canvas, frame, shell,
                [](Vec2 p) {
                  const float spots = std::min({Circle(MirrorX(p), {7, -9}, 3.0f),
                                                Circle(MirrorX(p), {9.5f, 1}, 2.4f),
                                                Circle(MirrorX(p), {5, 6}, 2.0f)});
                  return Mix(Hex(0xFF9A30), Hex(0x7A3206), SmoothStep(0.6f, -0.6f, spots) * 0.8f);
                },
                {.Bevel = 5.0f, .Shine = 0.7f, .Rim = 0.9f});
  PaintLamp(canvas, frame, {-2.6f, 14.2f}, 2.2f, Hex(0xFFE070));
  PaintLamp(canvas, frame, {2.6f, 14.2f}, 2.2f, Hex(0xFFE070));
}

void DrawSaucer(Canvas& canvas) {
  const Frame frame = EnemyFrame(3);
  // Seen a little from above: the rim below, the dome sitting towards the top.
  GlowEllipse(canvas, frame, {0, 9.5f}, {9.0f, 2.2f}, Hex(0xFFB020), 2.6f);
  const auto underside = [](Vec2 p) { return Ellipse(p, {0, 4.5f}, {23.0f, 8.5f}); };
  PaintBody(canvas, frame, underside, Hex(0x8A6A10), {.Bevel = 3.0f, .Shine = 0.3f, .Rim = 0.8f});
  const auto disc = [](Vec2 p) { return Ellipse(p, {0, 1.5f}, {27.5f, 9.5f}); };
  PaintBodyWith(canvas, frame, disc,
                [](Vec2 p) { return Mix(Hex(0xFFF080), Hex(0xC89A10), SmoothStep(-8, 8, p.Y)); },
                {.Bevel = 5.0f, .Shine = 0.7f, .Rim = 0.9f});
  // A groove around the disc, then the ring of lights in it.
  Paint(
      canvas, frame,
      [](Vec2 p) {
        return Ring(Ellipse(p, {0, 2.2f}, {21.0f, 6.2f}), 0.9f);
      },
      [](Vec2, float) { return Hex(0x5A4406); });
  for (int i = 0; i < 8; ++i) {
    const float angle = (static_cast<float>(i) + 0.5f) * 3.14159265f / 8.0f;
    const Vec2 at{21.0f * std::cos(angle), 2.2f + 6.2f * std::sin(angle)};
    PaintLamp(canvas, frame, at, 2.2f, i % 2 == 0 ? Hex(0xFF6020) : Hex(0xFFFFA0));
  }
  // The glass dome.
  PaintBodyWith(
      canvas, frame,
      [](Vec2 p) {
        return Ellipse(p, {0, -4.5f}, {10.5f, 8.5f});
      },
      [](Vec2 p) { return Mix(Hex(0xB0F0FF), Hex(0x205068), SmoothStep(-12, 2, p.Y)); },
      {.Bevel = 6.0f, .Shine = 1.0f, .Rim = 0.8f, .Ambient = 0.5f});
  PaintLamp(canvas, frame, {0, -3.0f}, 3.2f, Hex(0xFFE040));
}

void DrawCrescent(Canvas& canvas) {
  const Frame frame = EnemyFrame(4);
  // A blade bent like a new moon, its horns pointing down at the player.
  const auto crescent = [](Vec2 p) {
    const float moon = Ellipse(p, {0, -0.5f}, {28.0f, 19.5f});
    const float bite = Ellipse(p, {0, 9.0f}, {22.0f, 19.0f});
    return Subtract(moon, bite);
  };
  PaintBodyWith(canvas, frame, crescent,
                [](Vec2 p) {
                  // Darker veins run along the blade.
                  const float vein = std::fabs(Ellipse(p, {0, 1.0f}, {25.0f, 17.5f}));
                  return Mix(Hex(0x2A8A3A), Hex(0x9AF0A0), SmoothStep(-18, 8, -p.Y) * 0.6f) *
                         (0.75f + 0.25f * SmoothStep(0.3f, 1.4f, vein));
                },
                {.Bevel = 4.5f, .Shine = 0.8f, .Rim = 0.9f});
  // Spikes at the tips of the horns.
  PaintBody(canvas, frame,
            [](Vec2 p) {
              return Polygon(MirrorX(p), {Vec2{23.5f, 8.5f}, {27.5f, 8.0f}, {25.5f, 19.5f}});
            },
            Hex(0x60D070), {.Bevel = 1.5f, .Shine = 0.6f, .Rim = 0.7f});
  // The core in the blade's back, and a sensor on each horn.
  PaintBody(canvas, frame,
            [](Vec2 p) {
              return Ellipse(p, {0, -13.5f}, {5.5f, 3.8f});
            },
            Hex(0x103818), {.Bevel = 1.5f, .Shine = 0.5f, .Rim = 0.7f});
  PaintLamp(canvas, frame, {0, -13.5f}, 4.2f, Hex(0x70FF90));
  PaintLamp(canvas, frame, {-20.0f, 4.0f}, 2.0f, Hex(0xD0FF60));
  PaintLamp(canvas, frame, {20.0f, 4.0f}, 2.0f, Hex(0xD0FF60));
}

}  // namespace

void DrawLightEnemies(Canvas& canvas) {
  DrawDart(canvas);
  DrawBeetle(canvas);
  DrawSaucer(canvas);
  DrawCrescent(canvas);
}
