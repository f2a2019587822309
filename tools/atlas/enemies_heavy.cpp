// The heavier enemy types, pointing down the screen: 5 the cyan crab, 6 the blue armoured hull,
// 7 the large purple carrier and 8 the magenta elite.
#include <cmath>

#include "tools/atlas/lamp.h"
#include "tools/atlas/layout.h"
#include "tools/atlas/paint.h"
#include "tools/atlas/shapes.h"
#include "tools/atlas/sprites.h"

namespace {

// A dark groove cut along a shape's outline, for armour plates and hatches.
template <class Shape>
void PaintGroove(Canvas& canvas, const Frame& frame, Shape&& shape, Colour dark, float width) {
  Paint(
      canvas, frame, [&](Vec2 p) { return Ring(shape(p), width); },
      [dark](Vec2, float) { return Ink(dark, 0.8f); });
}

void DrawCrab(Canvas& canvas) {
  const Frame frame = EnemyFrame(5);
  const Colour shell = Hex(0x20B8C8);
  // Walking legs, three a side, bent backwards (up the screen).
  const auto legs = [](Vec2 p) {
    const Vec2 q = MirrorX(p);
    float d = 1e9f;
    for (int i = 0; i < 3; ++i) {
      const float y = -9.0f + 4.5f * static_cast<float>(i);
      const Vec2 knee{21.0f + static_cast<float>(i), y - 5.0f};
      d = std::min(d, Capsule(q, {10, y}, knee, 1.3f));
      d = std::min(
          d,
          Taper(q, knee, {26.0f + static_cast<float>(i), y - 11.0f + 3.0f * static_cast<float>(i)},
                1.1f, 0.4f));
    }
    return d;
  };
  PaintBody(canvas, frame, legs, Hex(0x137080), {.Bevel = 1.2f, .Shine = 0.4f, .Rim = 0.7f});
  // Arms reaching forward to the big claws.
  const auto arms = [](Vec2 p) {
    const Vec2 q = MirrorX(p);
    return std::min(Capsule(q, {9, 2}, {16, 8}, 2.2f), Capsule(q, {16, 8}, {15, 12}, 2.0f));
  };
  PaintBody(canvas, frame, arms, Hex(0x18909E), {.Bevel = 1.5f, .Shine = 0.5f, .Rim = 0.8f});
  const auto claws = [](Vec2 p) {
    const Vec2 q = MirrorX(p);
    const float pincer = Ellipse(q, {14.5f, 15.5f}, {6.5f, 5.5f});
    // The claw's jaw opens towards the middle.
    const float jaw = Polygon(q, {Vec2{14.5f, 16.5f}, {5, 15}, {6, 22}});
    return Subtract(pincer, jaw);
  };
  PaintBody(canvas, frame, claws, shell, {.Bevel = 3.0f, .Shine = 0.8f, .Rim = 0.8f});
  // The carapace, wider than long, with a ridge across it.
  const auto carapace = [](Vec2 p) {
    return SmoothUnion(Ellipse(p, {0, -3}, {13.5f, 10.0f}), Ellipse(p, {0, 3}, {9.0f, 6.0f}), 3);
  };
  PaintBodyWith(
      canvas, frame, carapace,
      [shell](Vec2 p) { return Mix(shell * 1.2f, shell * 0.6f, SmoothStep(-12, 8, p.Y)); },
      {.Bevel = 5.0f, .Shine = 0.8f, .Rim = 0.9f});
  PaintGroove(
      canvas, frame,
      [](Vec2 p) {
        return Ellipse(p, {0, -5}, {8.0f, 5.0f});
      },
      Hex(0x0A4A54), 0.6f);
  // Eyes on stalks.
  PaintBody(canvas, frame,
            [](Vec2 p) {
              return Capsule(MirrorX(p), {3.0f, 5.5f}, {4.0f, 9.0f}, 1.0f);
            },
            Hex(0x137080), {.Bevel = 0.8f, .Shine = 0.3f, .Rim = 0.6f});
  PaintLamp(canvas, frame, {-4.0f, 9.5f}, 2.6f, Hex(0xFF5050));
  PaintLamp(canvas, frame, {4.0f, 9.5f}, 2.6f, Hex(0xFF5050));
}

void DrawArmouredHull(Canvas& canvas) {
  const Frame frame = EnemyFrame(6);
  const Colour steel = Hex(0x3460C8);
  // Twin cannons under the bow.
  const auto cannons = [](Vec2 p) { return Box(MirrorX(p), {8.5f, 14.0f}, {1.8f, 6.5f}, 0.8f); };
  PaintBody(canvas, frame, cannons, Hex(0x505A70), {.Bevel = 1.5f, .Shine = 0.6f, .Rim = 0.8f});
  GlowCircle(canvas, frame, {8.5f, 20.0f}, 0.6f, Hex(0x80A0FF), 1.2f, Sides::Both);
  // Side armour sponsons.
  const auto sponsons = [](Vec2 p) {
    return Polygon(MirrorX(p), {Vec2{12, -15}, {25.5f, -9}, {27, 4}, {21, 11}, {12, 9}});
  };
  PaintBody(canvas, frame, sponsons, steel * 0.8f, {.Bevel = 3.0f, .Shine = 0.5f, .Rim = 0.9f});
  const auto hull = [](Vec2 p) {
    return Polygon(MirrorX(p),
                   {Vec2{-9, 17}, {0, 17}, {8, 14}, {17, 3}, {18.5f, -11}, {13, -20}, {-9, -20}});
  };
  PaintBodyWith(
      canvas, frame, hull,
      [steel](Vec2 p) { return Mix(steel * 1.25f, steel * 0.75f, SmoothStep(-18, 16, p.Y)); },
      {.Bevel = 3.5f, .Shine = 0.6f, .Rim = 0.9f});
  // Armour plates: a raised central plate and grooves between the side plates.
  const auto plate = [](Vec2 p) {
    return Polygon(MirrorX(p),
                   {Vec2{-9, 10}, {0, 10}, {7, 7}, {10, 0}, {10, -12}, {7, -16}, {-9, -16}});
  };
  PaintGroove(canvas, frame, plate, Hex(0x102048), 0.8f);
  PaintBodyWith(
      canvas, frame, plate,
      [steel](Vec2 p) { return Mix(steel * 1.35f, steel * 0.9f, SmoothStep(-16, 10, p.Y)); },
      {.Bevel = 2.5f, .Shine = 0.7f, .Rim = 0.0f});
  PaintGroove(
      canvas, frame,
      [](Vec2 p) {
        return Box(MirrorX(p), {19.5f, -3.0f}, {0.1f, 6.0f});
      },
      Hex(0x102048), 0.7f);
  // Rivets along the plate, and the bridge's slit of light.
  for (float y : {-12.0f, -6.0f, 0.0f}) {
    PaintBody(canvas, frame,
              [y](Vec2 p) {
                return Circle(MirrorX(p), {14.5f, y}, 0.8f);
              },
              steel * 1.4f, {.Bevel = 0.8f, .Shine = 0.7f, .Rim = 0.4f});
  }
  PaintBody(canvas, frame,
            [](Vec2 p) {
              return Box(p, {0, 2.0f}, {4.5f, 1.4f}, 1.0f);
            },
            Hex(0x0A1430), {.Bevel = 0.8f, .Shine = 0.5f, .Rim = 0.5f});
  GlowBox(canvas, frame, {0, 2.0f}, {3.4f, 0.4f}, 0.4f, Hex(0x70C0FF), 1.0f);
}

void DrawCarrier(Canvas& canvas) {
  // Drawn a little inside its frame: the outriggers and the bow reach almost to the edges.
  Frame frame = EnemyFrame(7);
  frame.UnitsPerTexelX /= 0.93f;
  frame.UnitsPerTexelY /= 0.93f;
  const Colour violet = Hex(0x7A3AB8);
  // Engine glow at the stern (top of the screen).
  GlowBox(canvas, frame, {7.0f, -31.0f}, {3.0f, 1.0f}, 1.0f, Hex(0xC070FF), 2.2f, Sides::Both);
  // Outrigger hangars on struts.
  const auto struts = [](Vec2 p) {
    const Vec2 q = MirrorX(p);
    return std::min(Box(q, {24, -12}, {10, 2.5f}), Box(q, {24, 12}, {10, 2.5f}));
  };
  PaintBody(canvas, frame, struts, Hex(0x4A2A70), {.Bevel = 1.5f, .Shine = 0.4f, .Rim = 0.9f});
  const auto hangars = [](Vec2 p) {
    return Polygon(
        MirrorX(p),
        {Vec2{31, -27}, {39, -25}, {43, -12}, {43, 18}, {38, 27}, {33, 27}, {30, 18}, {30, -20}});
  };
  PaintBodyWith(
      canvas, frame, hangars,
      [violet](Vec2 p) { return Mix(violet * 1.2f, violet * 0.65f, SmoothStep(-25, 25, p.Y)); },
      {.Bevel = 4.0f, .Shine = 0.6f, .Rim = 1.0f});
  for (int i = 0; i < 4; ++i) {
    const float y = -16.0f + 9.0f * static_cast<float>(i);
    PaintLamp(canvas, frame, {-40.5f, y}, 2.0f, Hex(0xFFB0FF));
    PaintLamp(canvas, frame, {40.5f, y}, 2.0f, Hex(0xFFB0FF));
  }
  // The main hull with its bow pointing down at the player.
  const auto hull = [](Vec2 p) {
    return Polygon(MirrorX(p),
                   {Vec2{-9, 33}, {0, 33}, {9, 27}, {17, 14}, {18, -24}, {14, -31}, {-9, -31}});
  };
  PaintBodyWith(
      canvas, frame, hull,
      [violet](Vec2 p) { return Mix(violet * 1.3f, violet * 0.7f, SmoothStep(-30, 30, p.Y)); },
      {.Bevel = 5.0f, .Shine = 0.6f, .Rim = 1.0f});
  // The flight deck: a dark runway with a dashed centre line and an open launch bay.
  const auto deck = [](Vec2 p) {
    return Polygon(MirrorX(p), {Vec2{-9, 24}, {0, 24}, {6, 20}, {10, 12}, {10, -26}, {-9, -26}});
  };
  PaintBody(canvas, frame, deck, Hex(0x2A1640),
            {.Bevel = 1.5f, .Shine = 0.3f, .Rim = 0.0f, .Ambient = 0.7f});
  for (int i = 0; i < 6; ++i) {
    const float y = -22.0f + 7.0f * static_cast<float>(i);
    Paint(
        canvas, frame,
        [y](Vec2 p) {
          return Box(p, {0, y}, {0.6f, 2.0f});
        },
        [](Vec2, float) { return Hex(0xE0C8FF); });
  }
  PaintBody(canvas, frame,
            [](Vec2 p) {
              return Box(MirrorX(p), {6.0f, 16.0f}, {2.2f, 5.0f}, 1.0f);
            },
            Hex(0x120818), {.Bevel = 1.0f, .Shine = 0.3f, .Rim = 0.0f});
  GlowBox(canvas, frame, {6.0f, 19.5f}, {1.4f, 1.0f}, 0.6f, Hex(0xE080FF), 1.5f, Sides::Both);
  // The island: the bridge tower, standing off the deck's centre line.
  const auto island = [](Vec2 p) { return Box(p, {13.5f, -8.0f}, {3.8f, 8.0f}, 1.5f); };
  PaintBody(canvas, frame, island, violet * 1.3f, {.Bevel = 2.0f, .Shine = 0.8f, .Rim = 0.9f});
  GlowBox(canvas, frame, {13.5f, -3.0f}, {2.2f, 0.4f}, 0.4f, Hex(0xFFD0FF), 1.0f);
}

void DrawElite(Canvas& canvas) {
  const Frame frame = EnemyFrame(8);
  const Colour magenta = Hex(0xD02CB0);
  // Blades swept forward, down the screen, like claws.
  const auto blades = [](Vec2 p) {
    return Polygon(MirrorX(p), {Vec2{4, -6},
                                {16, -15},
                                {23.5f, -17},
                                {28, -13},
                                {26.5f, -3},
                                {22, 12},
                                {17, 20},
                                {16, 9},
                                {12, 3},
                                {5, 6}});
  };
  PaintBodyWith(
      canvas, frame, blades,
      [magenta](Vec2 p) { return Mix(magenta * 1.15f, Hex(0x4A0A40), SmoothStep(-16, 22, p.Y)); },
      {.Bevel = 3.5f, .Shine = 0.8f, .Rim = 0.9f});
  // A bright edge along each blade.
  PaintGroove(
      canvas, frame,
      [](Vec2 p) {
        return Polygon(MirrorX(p), {Vec2{17, -10}, {23, -11}, {20, 4}, {17, 13}});
      },
      Hex(0xFF90F0), 0.7f);
  const auto body = [](Vec2 p) {
    return Polygon(MirrorX(p), {Vec2{-9, 20.5f},
                                {0, 20.5f},
                                {3.5f, 12},
                                {7.5f, -4},
                                {6, -18},
                                {2.5f, -20.5f},
                                {-9, -20.5f}});
  };
  PaintBodyWith(canvas, frame, body,
                [](Vec2 p) { return Mix(Hex(0x3A3048), Hex(0x18121E), SmoothStep(-20, 20, p.Y)); },
                {.Bevel = 3.0f, .Shine = 0.9f, .Rim = 0.9f});
  // The glowing core and the slit eye in the nose.
  GlowEllipse(canvas, frame, {0, -6}, {2.5f, 4.5f}, Hex(0xFF40D8), 3.0f);
  GlowEllipse(canvas, frame, {0, -6}, {0.8f, 2.2f}, Colour{1, 1, 1} * 0.8f, 1.2f);
  PaintLamp(canvas, frame, {0, 12.0f}, 2.4f, Hex(0xFF80E8));
  PaintLamp(canvas, frame, {-18.0f, 15.0f}, 2.2f, Hex(0xFF60E0));
  PaintLamp(canvas, frame, {18.0f, 15.0f}, 2.2f, Hex(0xFF60E0));
}

}  // namespace

void DrawHeavyEnemies(Canvas& canvas) {
  DrawCrab(canvas);
  DrawArmouredHull(canvas);
  DrawCarrier(canvas);
  DrawElite(canvas);
}
