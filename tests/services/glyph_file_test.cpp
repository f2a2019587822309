// The baked glyph file: what is written reads back the same, the build's own file holds both
// text sizes, and a damaged or lying file is refused with what is wrong.
#include "services/glyph_file.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <string>

#include "hosts/headless/headless_host.h"
#include "platform/errors.h"
#include "services/baked_glyph_loader.h"
#include "services/font_sizes.h"

namespace {
GlyphPicture Glyph(int left, int top, int width, int height, int advance) {
  GlyphPicture glyph{left, top, width, height, advance, {}};
  for (int i = 0; i < width * height; ++i) glyph.Coverage.push_back(static_cast<uint8_t>(40 * i));
  return glyph;
}

// Two faces: a space without a picture and a '!', and one 'A' reaching left of its pen.
BakedGlyphs Fixture() {
  BakedGlyphs glyphs;
  glyphs.FaceName = "Test";
  glyphs.Faces.push_back({13, ' ', '!', {16, {Glyph(0, 0, 0, 0, 4), Glyph(1, 2, 2, 3, 5)}}});
  glyphs.Faces.push_back({27, 'A', 'A', {32, {Glyph(-1, 4, 3, 2, 17)}}});
  return glyphs;
}

// Where the fixture's fields lie in its file.
constexpr size_t kFaceCountAt = 15;   // after the magic, version and "Test" with its length
constexpr size_t kFirstCharAt = 20;   // the first face's first character
constexpr size_t kSpaceWidthAt = 26;  // the space's picture's width and height
constexpr size_t kSecondFaceSizeAt = 48;

void Put16(std::string& file, size_t at, int v) {
  file[at] = static_cast<char>(v & 0xFF);
  file[at + 1] = static_cast<char>(v >> 8 & 0xFF);
}

// A file changed on purpose, with its checksum made right again, so the change itself is what
// the reader has to find.
std::string Resealed(std::string file) {
  file.resize(file.size() - 4);
  uint32_t hash = 2166136261u;
  for (const char c : file) hash = (hash ^ static_cast<uint8_t>(c)) * 16777619u;
  for (int i = 0; i < 4; ++i) file.push_back(static_cast<char>(hash >> (8 * i) & 0xFF));
  return file;
}

TEST(GlyphFile, WhatIsWrittenReadsBackTheSame) {
  const BakedGlyphs written = Fixture();
  const GlyphFileRead read = DecodeGlyphFile(EncodeGlyphFile(written));
  ASSERT_TRUE(read.Ok) << read.Error;
  EXPECT_EQ(read.Glyphs.FaceName, "Test");
  ASSERT_EQ(read.Glyphs.Faces.size(), 2u);
  for (size_t f = 0; f < 2; ++f) {
    const BakedFace& a = written.Faces[f];
    const BakedFace& b = read.Glyphs.Faces[f];
    EXPECT_EQ(b.PixelSize, a.PixelSize);
    EXPECT_EQ(b.First, a.First);
    EXPECT_EQ(b.Last, a.Last);
    EXPECT_EQ(b.Glyphs.LineSkip, a.Glyphs.LineSkip);
    ASSERT_EQ(b.Glyphs.Glyphs.size(), a.Glyphs.Glyphs.size());
    for (size_t g = 0; g < a.Glyphs.Glyphs.size(); ++g) {
      const GlyphPicture& x = a.Glyphs.Glyphs[g];
      const GlyphPicture& y = b.Glyphs.Glyphs[g];
      EXPECT_EQ(y.Left, x.Left);
      EXPECT_EQ(y.Top, x.Top);
      EXPECT_EQ(y.Width, x.Width);
      EXPECT_EQ(y.Height, x.Height);
      EXPECT_EQ(y.Advance, x.Advance);
      EXPECT_EQ(y.Coverage, x.Coverage);
    }
  }
}

TEST(GlyphFile, ADamagedOrLyingFileIsRefusedWithWhatIsWrong) {
  const std::string good = EncodeGlyphFile(Fixture());
  struct Case {
    const char* What;
    std::string File;
    const char* Error;
  };
  std::string otherVersion = good;
  Put16(otherVersion, 8, 2);
  std::string flipped = good;
  flipped[good.size() - 6] ^= 0x10;  // a coverage byte of the last glyph
  std::string noFaces = good;
  noFaces[kFaceCountAt] = 0;
  std::string backwards = good;
  backwards[kFirstCharAt] = '~';
  std::string huge = good;
  Put16(huge, kSpaceWidthAt, 300);
  std::string flat = good;
  Put16(flat, kSpaceWidthAt, 5);
  std::string beyond = good;
  Put16(beyond, kSpaceWidthAt, 200);
  Put16(beyond, kSpaceWidthAt + 2, 200);
  std::string twice = good;
  Put16(twice, kSecondFaceSizeAt, 13);
  std::string trailing = good;
  trailing.insert(good.size() - 4, "xx");
  const Case cases[] = {
      {"empty", "", "not a glyph file"},
      {"another kind of file", "BM" + good.substr(2), "not a glyph file"},
      {"another version", otherVersion, "version 2"},
      {"cut short", good.substr(0, good.size() - 9), "damaged"},
      {"a byte changed", flipped, "damaged"},
      {"no faces", Resealed(noFaces), "claims 0 faces"},
      {"characters backwards", Resealed(backwards), "claims characters 126 to 33"},
      {"a huge glyph", Resealed(huge), "at most 256"},
      {"a picture with no area", Resealed(flat), "no area"},
      {"a picture past the end", Resealed(beyond), "cut short in a glyph's picture"},
      {"one size twice", Resealed(twice), "two faces of 13 pixels"},
      {"bytes after the faces", Resealed(trailing), "2 bytes after the last face"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    const GlyphFileRead read = DecodeGlyphFile(c.File);
    EXPECT_FALSE(read.Ok);
    EXPECT_NE(read.Error.find(c.Error), std::string::npos) << read.Error;
    EXPECT_TRUE(read.Glyphs.Faces.empty());
  }
}

TEST(GlyphFile, TheBuildsFileHoldsBothTextSizes) {
  const std::string path = HeadlessHost().ProgramFolder() + kGlyphFileName;
  BakedGlyphLoader loader = BakedGlyphLoader::FromFile(path);
  EXPECT_EQ(loader.FaceName(), "DejaVu Sans Bold");
  for (const int size : {kSmallFontPixels, kLargeFontPixels}) {
    const FaceGlyphs face = loader.Load(size, ' ', '~');
    ASSERT_EQ(face.Glyphs.size(), 95u);
    EXPECT_GT(face.LineSkip, size);
    EXPECT_GT(face.Glyphs['W' - ' '].Width, face.Glyphs['i' - ' '].Width);
  }
  // A run inside the face's is handed out alone.
  const FaceGlyphs digits = loader.Load(kSmallFontPixels, '0', '9');
  ASSERT_EQ(digits.Glyphs.size(), 10u);
  EXPECT_EQ(digits.Glyphs[0].Coverage, loader.Load(kSmallFontPixels, ' ', '~').Glyphs[16].Coverage);
  // A size that was not baked is an error naming the file.
  try {
    loader.Load(14, ' ', '~');
    ADD_FAILURE() << "no error";
  } catch (const PlatformError& e) {
    EXPECT_NE(std::string(e.what()).find(path), std::string::npos) << e.what();
  }
}

TEST(GlyphFile, AFileThatCannotBeReadNamesItselfAndWhy) {
  const std::string folder = ::testing::TempDir();
  const std::string damaged = folder + "starvolley_damaged_glyphs.bin";
  std::ofstream(damaged, std::ios::binary) << "SVGLYPHS\x01";
  const struct {
    std::string Path;
    const char* Why;
  } cases[] = {{folder + "starvolley_no_such_glyphs.bin", "No such file"},
               {folder, "directory"},
               {damaged, "cut short"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Path);
    try {
      BakedGlyphLoader::FromFile(c.Path);
      ADD_FAILURE() << "no error";
    } catch (const PlatformError& e) {
      const std::string message = e.what();
      EXPECT_NE(message.find("\"" + c.Path + "\""), std::string::npos) << message;
      EXPECT_NE(message.find(c.Why), std::string::npos) << message;
      EXPECT_EQ(message.find('\n'), std::string::npos) << message;
    }
  }
}
}  // namespace
