// The baked glyph file: the text face's glyphs drawn once at build time (tools/glyphs) and read
// by every program, so none needs a font library or an installed face to show text. Its layout
// is in docs/data-files.md. Plain C++: the game, the simulator, the tests and the browser's
// page all read it the same way.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "services/glyph_loader.h"

// What a program looks for in its data folder, beside the atlas.
inline constexpr const char* kGlyphFileName = "glyphs.bin";
// No real glyph file comes near this; a larger one is refused before it is read.
inline constexpr std::size_t kMaxGlyphFileBytes = std::size_t{1} << 20;

// One face at one size: the characters First to Last, in order.
struct BakedFace {
  int PixelSize = 0;
  char First = ' ';
  char Last = ' ';
  FaceGlyphs Glyphs;
};

struct BakedGlyphs {
  std::string FaceName;  // the face they were drawn from, such as "DejaVu Sans Bold"
  std::vector<BakedFace> Faces;
};

// The file's bytes. Throws std::invalid_argument when the glyphs cannot be written in the
// format (a picture too large, a size out of range).
std::string EncodeGlyphFile(const BakedGlyphs& glyphs);

struct GlyphFileRead {
  bool Ok = false;
  std::string Error;  // what is wrong when not Ok, without the file's name
  BakedGlyphs Glyphs;
};
// Every field checked against the file's length and sane bounds before it is believed, and the
// whole against its checksum, so a damaged file is told, never drawn.
GlyphFileRead DecodeGlyphFile(std::string_view file);
