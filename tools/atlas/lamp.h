// Small lit lamps and eyes, shared by the enemies and the boss.
#pragma once

#include "tools/atlas/paint.h"
#include "tools/atlas/shapes.h"

// A glow of the given colour with a white-hot centre.
inline void PaintLamp(Canvas& canvas, const Frame& frame, Vec2 at, float radius, Colour light) {
  GlowCircle(canvas, frame, at, radius * 0.45f, light, radius * 0.9f);
  GlowCircle(canvas, frame, at, radius * 0.2f, Colour{1, 1, 1} * 0.8f, radius * 0.4f);
}
