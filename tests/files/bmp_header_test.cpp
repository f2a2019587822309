// The BMP header check: good pictures of every kind the decoder reads pass, and a table of
// damaged headers each fails with its own reason before anything would be allocated.
#include "platform/files/bmp_header.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>

#include "platform/files/read_file.h"

namespace {
// Stores the low byte first, as BMP fields are little-endian, and drops everything above 16 bits.
// The string is not grown, so at + 1 must already lie inside it.
void Put16(std::string& file, std::size_t at, uint32_t value) {
  file[at] = static_cast<char>(value & 0xFF);
  file[at + 1] = static_cast<char>((value >> 8) & 0xFF);
}

// Low half first, so the four bytes are little-endian too: 30000 (0x7530) becomes 30 75 00 00 in
// hex.
void Put32(std::string& file, std::size_t at, uint32_t value) {
  Put16(file, at, value & 0xFFFF);
  Put16(file, at + 2, value >> 16);
}

// A well-formed file with a 40-byte info header (or the 12-byte core one), its palette and
// pixel data of exactly the size the header describes.
std::string MakeBmp(int32_t width, int32_t height, uint32_t bits, uint32_t compression = 0,
                    uint32_t infoSize = 40) {
  const bool core = infoSize == 12;
  // One entry per possible pixel value, up to 8 bits: 3 bytes each after a core header, 4
  // otherwise. At 8 bits that is 768 or 1024 bytes; deeper pictures get none.
  const uint32_t palette = bits <= 8 ? (1u << bits) * (core ? 3u : 4u) : 0u;
  // Bit fields behind a 40-byte header need 12 more bytes for three colour masks. The longer
  // headers hold the masks themselves, so nothing is added for them.
  const uint32_t masks = compression == 3 && infoSize == 40 ? 12u : 0u;
  // 14 is the size of the file header. A plain 24-bit picture starts its pixels at 14 + 40 = 54,
  // an 8-bit one at 54 + 1024 = 1078.
  const uint32_t offset = 14 + infoSize + masks + palette;
  // A negative height marks a top-down picture and still stands for that many rows.
  const uint32_t rows = static_cast<uint32_t>(height < 0 ? -height : height);
  // Each row is padded to a multiple of 4 bytes: 3 pixels at 24 bits are 72 bits, (72 + 31) / 32 =
  // 3 words, so 12 bytes instead of 9.
  const uint32_t rowBytes = (static_cast<uint32_t>(width) * bits + 31) / 32 * 4;
  // Run-length data has no size that follows from the dimensions, so the smallest stream is used:
  // just the two-byte end marker.
  const uint32_t pixels = compression == 1 || compression == 2 ? 2 : rowBytes * rows;
  std::string file(offset + pixels, '\0');
  file[0] = 'B';
  file[1] = 'M';
  Put32(file, 2, static_cast<uint32_t>(file.size()));
  Put32(file, 10, offset);
  Put32(file, 14, infoSize);
  // The core header has 16-bit dimensions, which moves planes and bits to 22 and 24, and it has no
  // compression field.
  if (core) {
    Put16(file, 18, static_cast<uint32_t>(width));
    Put16(file, 20, static_cast<uint32_t>(height));
    Put16(file, 22, 1);
    Put16(file, 24, bits);
  } else {
    Put32(file, 18, static_cast<uint32_t>(width));
    Put32(file, 22, static_cast<uint32_t>(height));
    Put16(file, 26, 1);
    Put16(file, 28, bits);
    Put32(file, 30, compression);
  }
  // The byte before it is still 0 from the fill, so the pair reads 0, 1.
  if (compression == 1 || compression == 2) file[file.size() - 1] = 1;  // end of bitmap
  return file;
}

TEST(BmpHeader, EveryKindTheDecoderReadsPasses) {
  struct Case {
    int32_t width, height;
    uint32_t bits, compression, infoSize;
  };
  // The 4096 cases sit on the largest side accepted; 4097 is refused in the damaged table below.
  // Sizes such as 3 x 2 and 5 x 3 need row padding.
  const Case cases[] = {
      {512, 512, 24, 0, 40}, {3, 2, 24, 0, 40},    {1, 1, 1, 0, 40},     {5, 3, 2, 0, 40},
      {7, 3, 4, 0, 40},      {9, 2, 8, 0, 40},     {3, 3, 16, 0, 40},    {2, 2, 32, 0, 124},
      {4, -4, 32, 0, 108},   {4, 4, 32, 3, 40},    {4, 4, 16, 3, 56},    {16, 16, 8, 1, 40},
      {16, 16, 4, 2, 40},    {4096, 1, 24, 0, 40}, {1, 4096, 24, 0, 40}, {6, 5, 24, 0, 12},
      {6, 5, 8, 0, 12},
  };
  for (const Case& c : cases) {
    const BmpHeader header =
        CheckBmpHeader(MakeBmp(c.width, c.height, c.bits, c.compression, c.infoSize));
    EXPECT_TRUE(header.Ok) << c.width << " x " << c.height << " at " << c.bits << ": "
                           << header.Error;
    EXPECT_EQ(header.Width, c.width);
    // The sign is kept: the 4 x -4 picture must report -4, not 4.
    EXPECT_EQ(header.Height, c.height);
  }
}

TEST(BmpHeader, TheGamesOwnAtlasPasses) {
  // The path is relative, so the test has to run in the folder that holds the atlas.
  const FileRead atlas = ReadRegularFile("test.bmp", kMaxBmpFileBytes);
  ASSERT_TRUE(atlas.Ok) << atlas.Error;
  const BmpHeader header = CheckBmpHeader(atlas.Data);
  EXPECT_TRUE(header.Ok) << header.Error;
  EXPECT_EQ(header.Width, 512);
  EXPECT_EQ(header.Height, 512);
}

TEST(BmpHeader, DamagedHeadersFailWithTheirReason) {
  // 54 bytes of headers and 512 * 1536 = 786432 bytes of pixels, which the truncation messages
  // below count from.
  const std::string atlas = MakeBmp(512, 512, 24);
  struct Case {
    const char* what;
    std::function<void(std::string&)> damage;
    const char* says;
  };
  // Offsets patched here: 10 pixel start, 14 info header size, 18 width, 22 height, 26 planes, 28
  // bits, 30 compression. Each entry leaves the other fields valid, so the reason found belongs to
  // the damage.
  const Case cases[] = {
      {"empty", [](std::string& f) { f.clear(); }, "is not a BMP file"},
      {"other signature", [](std::string& f) { f[1] = 'A'; }, "is not a BMP file"},
      {"cut in the file header", [](std::string& f) { f.resize(10); }, "is truncated: 10 bytes"},
      {"cut in the info header", [](std::string& f) { f.resize(30); },
       "shorter than its 40 bytes info header"},
      {"unknown header size", [](std::string& f) { Put32(f, 14, 41); }, "info header of 41 bytes"},
      {"30000 x 30000", [](std::string& f) { Put32(f, 18, 30000), Put32(f, 22, 30000); },
       "header claims 30000 x 30000 pixels"},
      {"65536 x 65536", [](std::string& f) { Put32(f, 18, 65536), Put32(f, 22, 65536); },
       "header claims 65536 x 65536 pixels"},
      {"1 x (2^31 - 1)", [](std::string& f) { Put32(f, 18, 1), Put32(f, 22, 0x7FFFFFFF); },
       "header claims 1 x 2147483647 pixels"},
      {"most negative height", [](std::string& f) { Put32(f, 22, 0x80000000u); },
       "header claims 512 x -2147483648 pixels"},
      {"4097 wide", [](std::string& f) { Put32(f, 18, 4097); }, "header claims 4097 x 512"},
      {"no width", [](std::string& f) { Put32(f, 18, 0); }, "header claims 0 x 512"},
      {"negative width", [](std::string& f) { Put32(f, 18, 0xFFFFFFFFu); },
       "header claims -1 x 512"},
      {"no height", [](std::string& f) { Put32(f, 22, 0); }, "header claims 512 x 0"},
      {"two planes", [](std::string& f) { Put16(f, 26, 2); }, "claims 2 planes"},
      {"0 bits", [](std::string& f) { Put16(f, 28, 0); }, "0 bits per pixel with compression 0"},
      {"7 bits", [](std::string& f) { Put16(f, 28, 7); }, "7 bits per pixel"},
      {"JPEG inside", [](std::string& f) { Put32(f, 30, 4); }, "with compression 4"},
      {"RLE8 at 24 bits", [](std::string& f) { Put32(f, 30, 1); },
       "24 bits per pixel with compression 1"},
      {"bit fields at 24 bits", [](std::string& f) { Put32(f, 30, 3); }, "with compression 3"},
      {"pixels inside the header", [](std::string& f) { Put32(f, 10, 20); },
       "puts the pixels at byte 20"},
      {"pixels past the end", [](std::string& f) { Put32(f, 10, 0xFFFFFFF0u); },
       "puts the pixels at byte 4294967280"},
      {"last row cut", [](std::string& f) { f.resize(f.size() - 1); },
       "is truncated: 512 x 512 pixels at 24 bits need 786432 bytes of pixel data, the file "
       "has 786431 bytes after byte 54"},
      {"24-bit pixels claimed as 32-bit", [](std::string& f) { Put16(f, 28, 32); },
       "need 1048576 bytes"},
  };
  for (const Case& c : cases) {
    // A fresh copy per case, so that damage never adds up.
    std::string file = atlas;
    c.damage(file);
    const BmpHeader header = CheckBmpHeader(file);
    EXPECT_FALSE(header.Ok) << c.what;
    // Only a part of the message has to match, so an entry may quote just the piece that tells its
    // reason apart.
    EXPECT_NE(header.Error.find(c.says), std::string::npos) << c.what << ": " << header.Error;
  }
}

TEST(BmpHeader, PalettesAndCompressedPicturesAreCheckedToo) {
  struct Case {
    const char* what;
    std::string file;
    const char* says;
  };
  std::string tooManyColours = MakeBmp(8, 8, 4);
  // Offset 46 is the count of colours used; 4 bits can address 16, so 17 is the first count too
  // many.
  Put32(tooManyColours, 46, 17);
  std::string cutPalette = MakeBmp(8, 8, 8);
  // Leaves 100 of the 1024 palette bytes, 154 bytes in all where 1078 are needed.
  cutPalette.resize(14 + 40 + 100);
  std::string topDownRle = MakeBmp(16, 16, 8, 1);
  Put32(topDownRle, 22, static_cast<uint32_t>(-16));
  std::string emptyRle = MakeBmp(16, 16, 8, 1);
  // Takes away exactly the end marker, so the file stops where its pixel data should begin.
  emptyRle.resize(emptyRle.size() - 2);
  std::string coreTruncated = MakeBmp(6, 5, 24, 0, 12);
  // Rows of 6 pixels at 24 bits pad from 18 to 20 bytes, so five rows need 100 and 96 remain.
  coreTruncated.resize(coreTruncated.size() - 4);
  const Case cases[] = {
      {"17 colours at 4 bits", tooManyColours, "17 palette colours for 4 bits"},
      {"palette cut", cutPalette, "shorter than its headers and palette (1078 bytes)"},
      {"top-down RLE", topDownRle, "top-down picture with RLE"},
      {"RLE without data", emptyRle, "0 bytes of compressed pixel data"},
      {"core header, last row cut", coreTruncated, "need 100 bytes"},
  };
  for (const Case& c : cases) {
    const BmpHeader header = CheckBmpHeader(c.file);
    EXPECT_FALSE(header.Ok) << c.what;
    EXPECT_NE(header.Error.find(c.says), std::string::npos) << c.what << ": " << header.Error;
  }
}
}  // namespace
