// The bake tool's way to its face: fontconfig's answer, and none without an installed face.
#include "tools/glyphs/font_face.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <stdexcept>
#include <string>

#include "platform/errors.h"
#include "tools/glyphs/sdl_glyph_loader.h"

namespace {
// Points fontconfig at a configuration of the test's own for as long as it lives.
class FontConfigFile {
 public:
  explicit FontConfigFile(const std::string& body) {
    const std::string file = ::testing::TempDir() + "starvolley_fonts.conf";
    std::ofstream(file) << "<?xml version=\"1.0\"?><fontconfig>" << body << "</fontconfig>\n";
    if (const char* previous = std::getenv("FONTCONFIG_FILE")) Previous_ = previous;
    setenv("FONTCONFIG_FILE", file.c_str(), 1);
  }
  ~FontConfigFile() {
    if (Previous_) {
      setenv("FONTCONFIG_FILE", Previous_->c_str(), 1);
    } else {
      unsetenv("FONTCONFIG_FILE");
    }
  }

 private:
  std::optional<std::string> Previous_;
};

TEST(FontFaceTest, TheBakedFaceIsInstalledUnderItsOwnName) {
  const InstalledFace face = FindInstalledFace("DejaVu Sans:style=Bold");
  EXPECT_EQ(face.Family, "DejaVu Sans");
  EXPECT_EQ(face.Style, "Bold");
  EXPECT_EQ(FindDejaVuSansBold(), face.File);
  EXPECT_NE(face.File.find("DejaVuSans-Bold"), std::string::npos) << face.File;
}

TEST(FontFaceTest, NoInstalledFaceIsAnError) {
  const FontConfigFile noFonts("");
  EXPECT_THROW(FindInstalledFace("DejaVu Sans:style=Bold"), std::runtime_error);
}

// A machine with another bold face only: fontconfig offers it, and the tools refuse it rather
// than draw the game's pictures in it.
TEST(FontFaceTest, AStandInFaceIsRefusedNamingThePackage) {
  const std::filesystem::path folder =
      std::filesystem::path(::testing::TempDir()) / "starvolley_other_face";
  std::filesystem::create_directories(folder);
  const std::filesystem::path other = folder / "other.ttf";
  std::filesystem::remove(other);
  std::filesystem::create_symlink(FindInstalledFace("DejaVu Serif:style=Bold").File, other);
  const FontConfigFile onlyOther("<dir>" + folder.string() + "</dir><cachedir>" +
                                 (folder / "cache").string() + "</cachedir>");
  try {
    FindDejaVuSansBold();
    ADD_FAILURE() << "no error";
  } catch (const std::runtime_error& e) {
    EXPECT_NE(std::string(e.what()).find("fonts-dejavu-core"), std::string::npos) << e.what();
  }
}

TEST(SdlGlyphLoaderTest, AFileThatIsNoFaceIsAPlatformError) {
  const std::string notAFace = ::testing::TempDir() + "starvolley_not_a_face.ttf";
  std::ofstream(notAFace) << "not a face";
  SdlGlyphLoader loader(notAFace);
  EXPECT_THROW(loader.Load(13, ' ', '~'), PlatformError);
}
}  // namespace
