// Paints the game's atlas and writes it as test.bmp: atlas <path-to-test.bmp>.
#include <cstdio>
#include <string>

#include "tools/atlas/bmp_writer.h"
#include "tools/atlas/canvas.h"
#include "tools/atlas/layout.h"
#include "tools/atlas/margin_check.h"
#include "tools/atlas/sprites.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: atlas <path-to-test.bmp>\n");
    return 2;
  }
  Canvas canvas(AtlasSize, AtlasSize);
  DrawPlayerSprites(canvas);
  DrawLightEnemies(canvas);
  DrawHeavyEnemies(canvas);
  DrawShots(canvas);
  DrawBoss(canvas);
  DrawExplosions(canvas);
  if (!DrawTitleScreen(canvas)) {
    std::fprintf(stderr, "atlas: cannot set the lettering in DejaVu Sans Bold\n");
    return 1;
  }
  // Filtering reads up to a texel past a cell; two clear texels keep neighbours apart.
  const auto faults = FindMarginFaults(canvas, AllFrames(), 2);
  for (const std::string& fault : faults) std::fprintf(stderr, "atlas: %s\n", fault.c_str());
  if (!faults.empty()) return 1;
  if (!WriteBmp(canvas, argv[1])) {
    std::fprintf(stderr, "atlas: cannot write %s\n", argv[1]);
    return 1;
  }
  return 0;
}
