// Paints the game's atlas and writes it as test.bmp: atlas <path-to-test.bmp>; or paints the
// desktop icon at one size: atlas --icon <size> <path.png>; or the window's icon, which the game
// reads with its BMP loader: atlas --window-icon <size> <path.bmp>.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "tools/atlas/bmp_writer.h"
#include "tools/atlas/canvas.h"
#include "tools/atlas/icon.h"
#include "tools/atlas/layout.h"
#include "tools/atlas/margin_check.h"
#include "tools/atlas/png_writer.h"
#include "tools/atlas/sprites.h"

namespace {

int WriteIcon(const std::string& sizeText, const std::string& path, bool asBmp) {
  char* end = nullptr;
  const long size = std::strtol(sizeText.c_str(), &end, 10);
  if (end == sizeText.c_str() || *end != '\0' || size < 16 || size > 1024) {
    std::fprintf(stderr, "atlas: icon size must be a whole number from 16 to 1024\n");
    return 2;
  }
  const Canvas icon = PaintIcon(static_cast<int>(size));
  if (!(asBmp ? WriteBmpWithAlpha(icon, path) : WritePng(icon, path))) {
    std::fprintf(stderr, "atlas: cannot write %s\n", path.c_str());
    return 1;
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 4 && std::string(argv[1]) == "--icon") return WriteIcon(argv[2], argv[3], false);
  if (argc == 4 && std::string(argv[1]) == "--window-icon") {
    return WriteIcon(argv[2], argv[3], true);
  }
  if (argc != 2) {
    std::fprintf(stderr,
                 "usage: atlas <path-to-test.bmp>\n       atlas --icon <size> <path.png>\n"
                 "       atlas --window-icon <size> <path.bmp>\n");
    return 2;
  }
  Canvas canvas(kAtlasSize, kAtlasSize);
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
