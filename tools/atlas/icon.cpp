// The icon is designed in the ship's own units, so every size is painted afresh from the same
// shapes rather than scaled from one picture: small sizes stay crisp and large ones detailed.
#include "tools/atlas/icon.h"

#include <array>

#include "tools/atlas/paint.h"
#include "tools/atlas/shapes.h"
#include "tools/atlas/sprites.h"

namespace {

// Design units across the whole icon; the fighter spans 55 of them wing tip to wing tip.
constexpr float kIconUnits = 68.0f;
constexpr float kTileHalf = 32.5f;
constexpr float kTileCorner = 12.0f;

float Tile(Vec2 p) {
  return Box(p, {0, 0}, {kTileHalf, kTileHalf}, kTileCorner);
}

// A few faint stars of the game's star field behind the fighter, placed by hand away from it.
constexpr std::array<Vec2, 7> Stars{Vec2{-22, -24}, {-9, -27}, {17, -23}, {25, -13},
                                    {-26, 22},      {19, 25},  {-16, 9}};

void DrawTile(Canvas& canvas, const Frame& frame) {
  // Deep space, a touch lighter at the top where the light comes from.
  Paint(canvas, frame, Tile, [](Vec2 p, float) {
    return Mix(Hex(0x16233F), Hex(0x070B16), SmoothStep(-kTileHalf, kTileHalf, p.Y));
  });
  // A soft steel-blue haze behind the fighter lifts it off the dark.
  PaintGlow(
      canvas, frame,
      [](Vec2 p) {
        return Circle(p, {0, 1}, 6.0f);
      },
      Hex(0x1A3A66) * 0.35f, 24.0f);
  for (const Vec2 star : Stars) {
    PaintGlow(
        canvas, frame, [star](Vec2 p) { return Circle(p, star, 0.45f); }, Hex(0xB8C8FF) * 0.8f,
        1.1f);
  }
  // A thin bright edge, brighter on the lit upper side, so the tile reads on a dark desktop.
  Paint(
      canvas, frame, [](Vec2 p) { return Ring(Tile(p) + 0.8f, 1.0f); },
      [](Vec2 p, float) {
        return Ink(Hex(0x6F8FC0), 0.55f - 0.35f * SmoothStep(-kTileHalf, kTileHalf, p.Y));
      });
}

}  // namespace

Canvas PaintIcon(int size) {
  Canvas canvas(size, size);
  Frame frame;
  frame.Width = size;
  frame.Height = size;
  frame.UnitsPerTexelX = kIconUnits / static_cast<float>(size);
  frame.UnitsPerTexelY = frame.UnitsPerTexelX;  // the icon's pixels are square
  DrawTile(canvas, frame);
  DrawShip(canvas, frame);
  return canvas;
}
