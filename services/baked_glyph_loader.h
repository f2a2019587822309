// BakedGlyphLoader: the text face's glyphs as baked into the glyph file at build time
// (glyph_file.h). Every host lends this one, so the text looks the same on every machine and no
// program needs a font library to show it.
#pragma once

#include <string>

#include "services/glyph_file.h"
#include "services/glyph_loader.h"

class BakedGlyphLoader : public GlyphLoader {
 public:
  // source names the glyphs in errors.
  explicit BakedGlyphLoader(BakedGlyphs glyphs, std::string source = "the baked glyphs");
  // Reads and checks the file whole, with the bounded read of every file the programs open.
  // Throws PlatformError naming the file when it is missing, unreadable or damaged.
  static BakedGlyphLoader FromFile(const std::string& path);

  // The face baked at pixelSize, if it holds first to last; otherwise a PlatformError. Safe
  // to call from several threads at once: nothing changes after construction.
  FaceGlyphs Load(int pixelSize, char first, char last) override;

  const std::string& FaceName() const { return Glyphs_.FaceName; }

 private:
  BakedGlyphs Glyphs_;
  std::string Source_;
};
