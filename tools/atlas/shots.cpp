// Shots: short glowing bolts that read well although the game squeezes them eight times across.
// The player's fly up, head first; the enemies' fly down, each in its type's hue.
#include <array>

#include "tools/atlas/layout.h"
#include "tools/atlas/paint.h"
#include "tools/atlas/shapes.h"
#include "tools/atlas/sprites.h"

namespace {

// A bolt from its bright head to its thin tail: a halo, a coloured body and a white-hot core.
void PaintBolt(Canvas& canvas, const Frame& frame, Colour hue, float headY, float tailY) {
  const Vec2 head{0, headY};
  const Vec2 tail{0, tailY};
  GlowTaper(canvas, frame, head, tail, 1.7f, 0.45f, hue * 0.55f, 1.8f);
  GlowTaper(canvas, frame, head, tail, 1.4f, 0.3f, hue, 0.5f);
  GlowTaper(canvas, frame, head, tail * 0.7f, 0.7f, 0.1f, Colour{1, 1, 1} * 0.9f, 0.4f);
}

// Each enemy type's bolt colour: the hue of the enemy itself.
constexpr std::array<Colour, kEnemyTypeCount> EnemyShotHues{
    Hex(0xFF3030), Hex(0xFF8A20), Hex(0xFFE030), Hex(0x40F060),
    Hex(0x30E8F0), Hex(0x4070FF), Hex(0xB050FF), Hex(0xFF40D0)};

}  // namespace

void DrawShots(Canvas& canvas) {
  PaintBolt(canvas, PlayerShotFrame(), Hex(0x50E0FF), -4.6f, 5.2f);
  for (int type = 1; type <= kEnemyTypeCount; ++type) {
    PaintBolt(canvas, EnemyShotFrame(type), EnemyShotHues[static_cast<size_t>(type - 1)], 4.6f,
              -5.2f);
  }
}
