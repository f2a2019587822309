// Screenshots written as PNG files: their names, their pixels, and a folder that cannot be made.
#include "shell/screenshot.h"

#include <gtest/gtest.h>
#include <png.h>
#include <sys/stat.h>

#include <vector>

#include "tests/shell/temp_folder.h"

namespace {
// Builds a time on 9 December 2026. tm_year counts from 1900 and tm_mon from 0, so 11 is December;
// the one-digit day shows whether names are padded with zeros.
std::tm At(int hour, int minute, int second) {
  std::tm when{};
  when.tm_year = 2026 - 1900;
  when.tm_mon = 11;
  when.tm_mday = 9;
  when.tm_hour = hour;
  when.tm_min = minute;
  when.tm_sec = second;
  return when;
}

// The first picture of a second carries no number; the suffix starts with "-2" for the second.
TEST(Screenshot, NamedByDateAndTimeNumberedWithinASecond) {
  EXPECT_EQ(ScreenshotName(At(4, 5, 9), 1), "starvolley-2026-12-09-04-05-09.png");
  EXPECT_EQ(ScreenshotName(At(23, 59, 59), 2), "starvolley-2026-12-09-23-59-59-2.png");
}

TEST(Screenshot, WritesThePictureAsAnRgbPngInAFolderItMakes) {
  TempFolder temp;
  const std::string folder = temp.Path("Pictures/Starvolley");
  // Two rows of three pixels, top row first, each 0xAARRGGBB: 0xFF112233 must come out as the
  // bytes 11 22 33. The top bytes are a mix of FF, 00 and 80, so treating them as alpha would
  // change the result.
  const std::vector<uint32_t> pixels = {0xFF112233u, 0x00445566u, 0xFFFFFFFFu,
                                        0x80000000u, 0xFFABCDEFu, 0x00010203u};
  const ScreenshotSaved first = SaveScreenshot(folder, pixels.data(), 3, 2, At(4, 5, 9));
  ASSERT_TRUE(first.Ok) << first.Error;
  EXPECT_EQ(first.Path, folder + "/starvolley-2026-12-09-04-05-09.png");
  // Same folder and same second as the first save: the name is taken, so this one gets "-2" and
  // the first file is kept.
  const ScreenshotSaved second = SaveScreenshot(folder, pixels.data(), 3, 2, At(4, 5, 9));
  ASSERT_TRUE(second.Ok) << second.Error;
  EXPECT_EQ(second.Path, folder + "/starvolley-2026-12-09-04-05-09-2.png");

  png_image image{};
  // libpng's simplified reader wants a zeroed struct with its version set before the first call.
  image.version = PNG_IMAGE_VERSION;
  ASSERT_TRUE(png_image_begin_read_from_file(&image, first.Path.c_str()));
  EXPECT_EQ(image.width, 3u);
  EXPECT_EQ(image.height, 2u);
  // Must follow the header read, which fills in the file's own format, and precede PNG_IMAGE_SIZE,
  // which depends on it: 3 x 2 pixels of 3 bytes make 18.
  image.format = PNG_FORMAT_RGB;
  std::vector<uint8_t> rgb(PNG_IMAGE_SIZE(image));
  ASSERT_TRUE(png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr));
  // The top byte is never alpha: every pixel shows, as on the screen.
  const std::vector<uint8_t> expected = {0x11, 0x22, 0x33, 0x44, 0x55, 0x66, 0xFF, 0xFF, 0xFF,
                                         0x00, 0x00, 0x00, 0xAB, 0xCD, 0xEF, 0x01, 0x02, 0x03};
  EXPECT_EQ(rgb, expected);
}

TEST(Screenshot, AFolderThatCannotBeMadeIsAnErrorNamingIt) {
  TempFolder temp;
  WriteTestFile(temp.Path("file"), "not a folder");
  const uint32_t pixel = 0;
  const ScreenshotSaved inFile =
      SaveScreenshot(temp.Path("file/Starvolley"), &pixel, 1, 1, At(1, 2, 3));
  EXPECT_FALSE(inFile.Ok);
  // rfind with position 0 is a "starts with" check: the folder's path is fixed, the reason after
  // it is left open.
  EXPECT_EQ(inFile.Error.rfind(temp.Path("file/Starvolley") + ": ", 0), 0u) << inFile.Error;

  const ScreenshotSaved nowhere = SaveScreenshot("", &pixel, 1, 1, At(1, 2, 3));
  EXPECT_FALSE(nowhere.Ok);
  EXPECT_FALSE(nowhere.Error.empty());
}
}  // namespace
