// The explosion frames, shown 4, 3, 2, 1, 0: a spark, a white-yellow flash, an orange
// fireball, fire breaking up in red, and a fading ring of smoke.
#include <cmath>

#include "tools/atlas/layout.h"
#include "tools/atlas/noise.h"
#include "tools/atlas/paint.h"
#include "tools/atlas/shapes.h"
#include "tools/atlas/spark.h"
#include "tools/atlas/sprites.h"

namespace {

// A round cloud whose edge is torn by noise.
float Cloud(Vec2 p, float radius, float tear, uint32_t seed) {
  return Length(p) - radius + (Turbulence(p * 0.18f, 3, seed) - 0.5f) * tear;
}

// Colour of fire by heat, from white through yellow and orange to dark red.
Colour Fire(float heat) {
  if (heat > 0.75f) return Mix(Hex(0xFFE080), Hex(0xFFFFF0), (heat - 0.75f) / 0.25f);
  if (heat > 0.45f) return Mix(Hex(0xFF8A10), Hex(0xFFE080), (heat - 0.45f) / 0.3f);
  if (heat > 0.2f) return Mix(Hex(0xB01808), Hex(0xFF8A10), (heat - 0.2f) / 0.25f);
  return Mix(Hex(0x301008), Hex(0xB01808), Clamp01(heat / 0.2f));
}

void DrawFlash(Canvas& canvas) {
  const Frame frame = ExplosionFrame(3);
  const auto burst = [](Vec2 p) {
    // Eight short spikes around a bright core.
    const float angle = std::atan2(p.Y, p.X);
    const float spikes = std::pow(std::fabs(std::cos(angle * 4.0f)), 6.0f);
    return Length(p) - 12.0f - 6.0f * spikes;
  };
  PaintGlow(canvas, frame, burst, Hex(0xFFB030), 3.5f);
  GlowCircle(canvas, frame, {0, 0}, 9.0f, Hex(0xFFF0A0), 4.0f);
  GlowCircle(canvas, frame, {0, 0}, 5.0f, Hex(0xFFFFFF), 3.0f);
}

void DrawFireball(Canvas& canvas) {
  const Frame frame = ExplosionFrame(2);
  const auto ball = [](Vec2 p) { return Cloud(p, 18.5f, 7.0f, 21); };
  PaintGlow(canvas, frame, ball, Hex(0x802000), 2.0f);
  Paint(canvas, frame, ball, [](Vec2 p, float) {
    const float billow = Turbulence(p * 0.22f + Vec2{3, 7}, 4, 22);
    const float heat = 1.05f - Length(p) / 20.0f * 0.75f + (billow - 0.5f) * 0.6f;
    return Fire(Clamp01(heat));
  });
}

void DrawBreakingFire(Canvas& canvas) {
  const Frame frame = ExplosionFrame(1);
  // Fire torn into tongues and holes, cooling to red and dark at the edges.
  const auto flames = [](Vec2 p) {
    const float holes = (Turbulence(p * 0.16f + Vec2{11, 5}, 3, 31) - 0.42f) * 26.0f;
    return std::max(Cloud(p, 20.0f, 10.0f, 32), -holes);
  };
  Paint(canvas, frame, flames, [](Vec2 p, float d) {
    const float billow = Turbulence(p * 0.25f + Vec2{5, 1}, 4, 33);
    const float heat = 0.5f - Length(p) / 22.0f * 0.3f + (billow - 0.5f) * 0.5f;
    return Fire(Clamp01(heat)) * (0.8f + 0.2f * Clamp01(-d / 3.0f));
  });
}

void DrawSmokeRing(Canvas& canvas) {
  const Frame frame = ExplosionFrame(0);
  const auto smoke = [](Vec2 p) {
    const float ring = std::fabs(Length(p) - 15.5f) - 4.5f;
    const float wisps = (Turbulence(p * 0.2f + Vec2{2, 9}, 3, 41) - 0.5f) * 9.0f;
    const float gaps = (Turbulence(p * 0.12f, 2, 42) - 0.38f) * 30.0f;
    return std::max(ring + wisps, -gaps);
  };
  Paint(canvas, frame, smoke, [](Vec2 p, float d) {
    const float puff = Turbulence(p * 0.3f, 3, 43);
    const Colour grey = Mix(Hex(0x2A2624), Hex(0x7A7470), puff);
    // A last glow of embers on the inner side of the ring.
    const float ember = SmoothStep(15.0f, 11.5f, Length(p)) * 0.5f;
    return Mix(grey, Hex(0xA03010), ember) * (0.7f + 0.3f * Clamp01(-d / 2.0f));
  });
}

}  // namespace

void DrawExplosions(Canvas& canvas) {
  DrawSmokeRing(canvas);
  DrawBreakingFire(canvas);
  DrawFireball(canvas);
  DrawFlash(canvas);
  PaintSpark(canvas, ExplosionFrame(4));
}
