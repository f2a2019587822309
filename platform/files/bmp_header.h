// Checks a BMP file's headers before any decoder believes them: a damaged or hostile header
// could otherwise make the decoder allocate gigabytes for a picture the file does not hold.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// The largest picture we take, in either direction; the atlas is 512 x 512.
constexpr int32_t kMaxBmpSide = 4096;
// The largest BMP file we read: a 4096 x 4096 picture at 32 bits with the largest headers.
constexpr std::size_t kMaxBmpFileBytes = std::size_t{64} * 1024 * 1024 + 4096;

// The header's compression field.
inline constexpr uint32_t kBmpRgb = 0, kBmpRle8 = 1, kBmpRle4 = 2, kBmpBitFields = 3;

struct BmpHeader {
  bool Ok = false;
  std::string Error;  // what is wrong when not Ok: "header claims 30000 x 30000 pixels, ..."
  int32_t Width = 0;
  int32_t Height = 0;  // negative: the rows run from the top down
  uint16_t BitCount = 0;
  uint32_t Compression = kBmpRgb;
  // Run-length compressed (RLE8 or RLE4): rows have no fixed size, and only decoding shows
  // whether the runs are whole. Any other picture that passes the check has every pixel in the
  // file.
  bool RunLength() const { return Compression == kBmpRle8 || Compression == kBmpRle4; }
  uint32_t PixelOffset = 0;  // where the pixel data starts in the file
};

// file is the whole file. Takes only the kinds of BMP the game's decoder reads (uncompressed
// at 1, 2, 4, 8, 16, 24 or 32 bits, RLE8, RLE4, bit fields at 16 or 32 bits), at most
// kMaxBmpSide pixels each way, with the pixel data the header describes inside the file.
BmpHeader CheckBmpHeader(std::string_view file);
