// The plain BMP decoder: the atlas decoded texel for texel as the desktop's SDL loader decodes
// it, and any kind of BMP it does not read refused by name.
#include "services/bmp_image_loader.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "hosts/headless/headless_host.h"
#include "hosts/sdl/sdl_image_loader.h"
#include "platform/errors.h"

namespace {
std::string AtlasPath() {
  HeadlessHost host;
  return host.ProgramFolder() + "test.bmp";
}

TEST(BmpImageLoader, DecodesTheAtlasAsTheDesktopDoes) {
  BmpImageLoader plain;
  SdlImageLoader desktop;
  const Texture ours = plain.Load(AtlasPath());
  const Texture theirs = desktop.Load(AtlasPath());
  ASSERT_EQ(ours.Width, theirs.Width);
  ASSERT_EQ(ours.Height, theirs.Height);
  EXPECT_TRUE(ours.Texels == theirs.Texels);
}

TEST(BmpImageLoader, RefusesWhatItDoesNotReadAndNamesTheFile) {
  const std::string path = testing::TempDir() + "eight_bit.bmp";
  // A 1 x 1 picture at 8 bits with a two-colour palette: a BMP the header check takes.
  const unsigned char file[] = {'B', 'M', 66, 0, 0, 0, 0, 0, 0, 0, 62,  0,   0,   0,  // file header
                                40,  0,   0,  0, 1, 0, 0, 0, 1, 0, 0,   0,   1,   0,
                                8,   0,   0,  0, 0, 0,  // info header
                                4,   0,   0,  0, 0, 0, 0, 0, 0, 0, 0,   0,   2,   0,
                                0,   0,   0,  0, 0, 0, 0, 0, 0, 0, 255, 255, 255, 0,  // palette
                                1,   0,   0,  0};                                     // one row
  std::FILE* out = std::fopen(path.c_str(), "wb");
  ASSERT_NE(out, nullptr);
  std::fwrite(file, 1, sizeof file, out);
  std::fclose(out);
  BmpImageLoader plain;
  try {
    plain.Load(path);
    FAIL() << "an 8-bit picture was read";
  } catch (const PlatformError& e) {
    EXPECT_NE(std::string(e.what()).find(path), std::string::npos) << e.what();
    EXPECT_NE(std::string(e.what()).find("24- and 32-bit"), std::string::npos) << e.what();
  }
  try {
    plain.Load(path + ".missing");
    FAIL() << "a missing file was read";
  } catch (const PlatformError& e) {
    EXPECT_NE(std::string(e.what()).find(".missing"), std::string::npos) << e.what();
  }
  std::remove(path.c_str());
}
}  // namespace
