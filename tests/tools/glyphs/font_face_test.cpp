// The bake tool's way to its face: fontconfig's answer, and none without an installed face.
#include "tools/glyphs/font_face.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <stdexcept>
#include <string>

#include "platform/errors.h"
#include "tools/glyphs/sdl_glyph_loader.h"

namespace {
TEST(FontFaceTest, TheBakedFaceIsInstalledUnderItsOwnName) {
  const InstalledFace face = FindInstalledFace("DejaVu Sans:style=Bold");
  EXPECT_EQ(face.Family, "DejaVu Sans");
  EXPECT_EQ(face.Style, "Bold");
  EXPECT_NE(face.File.find("DejaVuSans-Bold"), std::string::npos) << face.File;
}

TEST(FontFaceTest, NoInstalledFaceIsAnError) {
  const std::string config = ::testing::TempDir() + "starvolley_no_fonts.conf";
  std::ofstream(config) << "<?xml version=\"1.0\"?><fontconfig></fontconfig>\n";
  const char* previous = std::getenv("FONTCONFIG_FILE");
  const std::string saved = previous ? previous : "";
  setenv("FONTCONFIG_FILE", config.c_str(), 1);
  EXPECT_THROW(FindInstalledFace("DejaVu Sans:style=Bold"), std::runtime_error);
  if (previous) {
    setenv("FONTCONFIG_FILE", saved.c_str(), 1);
  } else {
    unsetenv("FONTCONFIG_FILE");
  }
}

TEST(SdlGlyphLoaderTest, AFileThatIsNoFaceIsAPlatformError) {
  const std::string notAFace = ::testing::TempDir() + "starvolley_not_a_face.ttf";
  std::ofstream(notAFace) << "not a face";
  SdlGlyphLoader loader(notAFace);
  EXPECT_THROW(loader.Load(13, ' ', '~'), PlatformError);
}
}  // namespace
