// The painting loop shared by every sprite: a shape gives coverage, a shader gives the ink, and
// the helpers for the two things nearly every sprite is made of, lit bodies and glows.
#pragma once

#include <cmath>

#include "tools/atlas/canvas.h"
#include "tools/atlas/frame.h"
#include "tools/atlas/shading.h"
#include "tools/atlas/shapes.h"

// Paints shade(p, d) wherever shape(p) = d is inside, anti-aliased over one atlas pixel.
template <class Shape, class Shade>
void Paint(Canvas& canvas, const Frame& frame, Shape&& shape, Shade&& shade) {
  const float texels = frame.TexelsPerUnit();
  for (int y = frame.Top; y < frame.Top + frame.Height; ++y) {
    for (int x = frame.Left; x < frame.Left + frame.Width; ++x) {
      const Vec2 p = frame.ToDesign(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
      const float d = shape(p);
      const float coverage = Clamp01(0.5f - d * texels);
      if (coverage <= 0.0f) continue;
      canvas.Blend(x, y, Ink(shade(p, d)), coverage);
    }
  }
}

// The direction out of a shape at p, from its distance's slope.
template <class Shape>
Vec2 Outward(Shape&& shape, Vec2 p) {
  constexpr float h = 0.25f;
  return Normalized({shape(Vec2{p.X + h, p.Y}) - shape(Vec2{p.X - h, p.Y}),
                     shape(Vec2{p.X, p.Y + h}) - shape(Vec2{p.X, p.Y - h})});
}

// A raised, lit body with a dark rim: colourAt(p) gives its paint before lighting.
template <class Shape, class ColourAt>
void PaintBodyWith(Canvas& canvas, const Frame& frame, Shape&& shape, ColourAt&& colourAt,
                   const Finish& finish) {
  if (finish.Rim > 0.0f) {
    Paint(
        canvas, frame, [&](Vec2 p) { return shape(p) - finish.Rim; },
        [&](Vec2 p, float) { return colourAt(p) * 0.22f; });
  }
  Paint(canvas, frame, shape,
        [&](Vec2 p, float d) { return ShadeRaised(colourAt(p), -d, Outward(shape, p), finish); });
}

template <class Shape>
void PaintBody(Canvas& canvas, const Frame& frame, Shape&& shape, Colour base,
               const Finish& finish) {
  PaintBodyWith(
      canvas, frame, shape, [base](Vec2) { return base; }, finish);
}

// Light around (and inside) a shape, strongest on it and gone `reach` units away from it.
template <class Shape>
void PaintGlow(Canvas& canvas, const Frame& frame, Shape&& shape, Colour light, float reach) {
  for (int y = frame.Top; y < frame.Top + frame.Height; ++y) {
    for (int x = frame.Left; x < frame.Left + frame.Width; ++x) {
      const Vec2 p = frame.ToDesign(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
      const float d = shape(p);
      if (d >= reach) continue;
      const float t = d <= 0.0f ? 1.0f : 1.0f - d / reach;
      canvas.Glow(x, y, light * (t * t));
    }
  }
}

// Glows around one outline. Sides::Both paints it on both sides of the sprite's centre line at
// once, the outline taken at |x|.
enum class Sides { One, Both };

inline Vec2 OnSides(Vec2 p, Sides sides) {
  return sides == Sides::Both ? MirrorX(p) : p;
}

inline void GlowCircle(Canvas& canvas, const Frame& frame, Vec2 centre, float radius, Colour light,
                       float reach, Sides sides = Sides::One) {
  PaintGlow(
      canvas, frame, [&](Vec2 p) { return Circle(OnSides(p, sides), centre, radius); }, light,
      reach);
}

inline void GlowEllipse(Canvas& canvas, const Frame& frame, Vec2 centre, Vec2 radii, Colour light,
                        float reach, Sides sides = Sides::One) {
  PaintGlow(
      canvas, frame, [&](Vec2 p) { return Ellipse(OnSides(p, sides), centre, radii); }, light,
      reach);
}

inline void GlowBox(Canvas& canvas, const Frame& frame, Vec2 centre, Vec2 half, float radius,
                    Colour light, float reach, Sides sides = Sides::One) {
  PaintGlow(
      canvas, frame, [&](Vec2 p) { return Box(OnSides(p, sides), centre, half, radius); }, light,
      reach);
}

// Along a stroke that narrows from radius ra at a to rb at b.
inline void GlowTaper(Canvas& canvas, const Frame& frame, Vec2 a, Vec2 b, float ra, float rb,
                      Colour light, float reach) {
  PaintGlow(
      canvas, frame, [&](Vec2 p) { return Taper(p, a, b, ra, rb); }, light, reach);
}
