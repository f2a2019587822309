// Bakes the game's text glyphs: glyph_bake <path-to-glyphs.bin>. Draws both text sizes from
// DejaVu Sans Bold with SDL_ttf and writes them as the glyph file every program reads, so no
// game program needs a font library and the text looks the same on every machine.
#include <cstdio>
#include <exception>
#include <fstream>
#include <string>

#include "services/font_sizes.h"
#include "services/glyph_file.h"
#include "services/glyph_ink.h"
#include "tools/glyphs/font_face.h"
#include "tools/glyphs/sdl_glyph_loader.h"

namespace {
// The face's name as the file records it; FindDejaVuSansBold says why this face.
constexpr const char* kFaceName = "DejaVu Sans Bold";
constexpr int kSizes[] = {kSmallFontPixels, kLargeFontPixels};

BakedGlyphs BakeGlyphs() {
  SdlGlyphLoader loader(FindDejaVuSansBold());
  BakedGlyphs baked;
  baked.FaceName = kFaceName;
  for (const int size : kSizes) {
    BakedFace bakedFace{size, ' ', '~', loader.Load(size, ' ', '~')};
    for (GlyphPicture& glyph : bakedFace.Glyphs.Glyphs) glyph = CropToInk(glyph);
    baked.Faces.push_back(std::move(bakedFace));
  }
  return baked;
}
}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: glyph_bake <path-to-glyphs.bin>\n");
    return 2;
  }
  try {
    const std::string file = EncodeGlyphFile(BakeGlyphs());
    std::ofstream out(argv[1], std::ios::binary | std::ios::trunc);
    out.write(file.data(), static_cast<std::streamsize>(file.size()));
    out.close();
    if (!out) {
      std::fprintf(stderr, "glyph_bake: cannot write %s\n", argv[1]);
      std::remove(argv[1]);
      return 1;
    }
  } catch (const std::exception& e) {
    std::fprintf(stderr, "glyph_bake: %s\n", e.what());
    return 1;
  }
  return 0;
}
