// A white-yellow point of light with long rays up and down and shorter ones across.
#include "tools/atlas/spark.h"

#include <cmath>

#include "tools/atlas/paint.h"
#include "tools/atlas/shapes.h"

void PaintSpark(Canvas& canvas, const Frame& frame) {
  const auto rays = [](Vec2 p) {
    const Vec2 q{std::fabs(p.X), std::fabs(p.Y)};
    return std::min(Taper(q, {0, 0}, {12.5f, 0}, 1.6f, 0.1f),
                    Taper(q, {0, 0}, {0, 19.5f}, 1.6f, 0.1f));
  };
  PaintGlow(canvas, frame, rays, Hex(0xFFD870), 1.4f);
  GlowCircle(canvas, frame, {0, 0}, 2.5f, Hex(0xFFB040), 5.0f);
  GlowCircle(canvas, frame, {0, 0}, 2.2f, Hex(0xFFFFFF), 1.5f);
}
