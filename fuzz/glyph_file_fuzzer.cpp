// Fuzzes the glyph file's reader. The input is a file without its closing checksum, which the
// target adds, so the mutations reach the fields behind it. Whatever the reader takes has every
// picture inside its bounds and its coverage filled, and writes back to the very same bytes.
#include <cstddef>
#include <cstdint>
#include <string>

#include "services/glyph_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string file(reinterpret_cast<const char*>(data), size);
  uint32_t hash = 2166136261u;
  for (const char c : file) hash = (hash ^ static_cast<uint8_t>(c)) * 16777619u;
  for (int i = 0; i < 4; ++i) file.push_back(static_cast<char>(hash >> (8 * i) & 0xFF));

  const GlyphFileRead read = DecodeGlyphFile(file);
  if (!read.Ok) {
    if (read.Error.empty() || !read.Glyphs.Faces.empty()) __builtin_trap();
    return 0;
  }
  for (const BakedFace& face : read.Glyphs.Faces) {
    if (face.Glyphs.Glyphs.size() != static_cast<size_t>(face.Last - face.First + 1)) {
      __builtin_trap();
    }
    for (const GlyphPicture& glyph : face.Glyphs.Glyphs) {
      if (glyph.Width < 0 || glyph.Width > 256 || glyph.Height < 0 || glyph.Height > 256) {
        __builtin_trap();
      }
      if (glyph.Coverage.size() != static_cast<size_t>(glyph.Width * glyph.Height)) {
        __builtin_trap();
      }
    }
  }
  if (EncodeGlyphFile(read.Glyphs) != file) __builtin_trap();
  return 0;
}
