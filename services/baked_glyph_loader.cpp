// Reading the baked glyph file and handing out the faces it holds.
#include "services/baked_glyph_loader.h"

#include <utility>

#include "platform/errors.h"
#include "platform/files/read_file.h"

BakedGlyphLoader::BakedGlyphLoader(BakedGlyphs glyphs, std::string source)
    : Glyphs_(std::move(glyphs)), Source_(std::move(source)) {}

// A failed read or decode throws before any loader exists. The source text goes into the loader
// too, so a later failure in Load also names the file.
BakedGlyphLoader BakedGlyphLoader::FromFile(const std::string& path) {
  const std::string source = "the glyphs \"" + path + "\"";
  FileRead file = ReadRegularFile(path, kMaxGlyphFileBytes);
  if (!file.Ok) throw PlatformError(source + ": " + file.Error);
  GlyphFileRead read = DecodeGlyphFile(file.Data);
  if (!read.Ok) throw PlatformError(source + ": " + read.Error);
  return BakedGlyphLoader(std::move(read.Glyphs), source);
}

FaceGlyphs BakedGlyphLoader::Load(int pixelSize, char first, char last) {
  for (const BakedFace& face : Glyphs_.Faces) {
    if (face.PixelSize != pixelSize) continue;
    // The first face of the right size settles the search: if it lacks part of the range, the loop
    // ends and the throw below reports it.
    if (first < face.First || last > face.Last) break;
    FaceGlyphs glyphs;
    glyphs.LineSkip = face.Glyphs.LineSkip;
    // Glyphs are stored in character order from face.First: with First ' ' (32), asking for 'A' to
    // 'C' copies three glyphs from index 33.
    const auto from = face.Glyphs.Glyphs.begin() + (first - face.First);
    glyphs.Glyphs.assign(from, from + (last - first + 1));
    return glyphs;
  }
  throw PlatformError(Source_ + " hold no " + std::to_string(pixelSize) +
                      "-pixel face with the characters '" + std::string(1, first) + "' to '" +
                      std::string(1, last) + "'");
}
