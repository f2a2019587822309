// The BMP header check: the file header, then the info header (the old 12-byte core header or
// a 40-byte or longer one), the palette and the pixel data, each checked against the file's
// size before anything is allocated for it.
#include "platform/files/bmp_header.h"

namespace {
constexpr std::size_t kFileHeaderBytes = 14;
constexpr std::size_t kCoreHeaderBytes = 12;

uint32_t Read16(std::string_view file, std::size_t at) {
  const auto byte = [&](std::size_t i) {
    return static_cast<uint32_t>(static_cast<uint8_t>(file[at + i]));
  };
  return byte(0) | byte(1) << 8;
}

uint32_t Read32(std::string_view file, std::size_t at) {
  return Read16(file, at) | Read16(file, at + 2) << 16;
}

BmpHeader Bad(std::string error) {
  BmpHeader header;
  header.Error = std::move(error);
  return header;
}

std::string Bytes(uint64_t count) {
  return std::to_string(count) + (count == 1 ? " byte" : " bytes");
}

bool IsKnownInfoHeaderSize(uint32_t size) {
  // Windows 3 (40), its bit-field and alpha extensions (52, 56), OS/2 2 (64), Windows 4 and 5.
  return size == kCoreHeaderBytes || size == 40 || size == 52 || size == 56 || size == 64 ||
         size == 108 || size == 124;
}

bool IsSupportedFormat(uint32_t bits, uint32_t compression) {
  switch (compression) {
    case kBmpRgb:
      return bits == 1 || bits == 2 || bits == 4 || bits == 8 || bits == 16 || bits == 24 ||
             bits == 32;
    case kBmpRle8:
      return bits == 8;
    case kBmpRle4:
      return bits == 4;
    case kBmpBitFields:
      return bits == 16 || bits == 32;
    default:
      return false;
  }
}
}  // namespace

BmpHeader CheckBmpHeader(std::string_view file) {
  if (file.size() < 2 || file[0] != 'B' || file[1] != 'M') {
    return Bad("is not a BMP file (it does not start with \"BM\")");
  }
  if (file.size() < kFileHeaderBytes + 4) {
    return Bad("is truncated: " + Bytes(file.size()) + ", shorter than a BMP header");
  }
  BmpHeader header;
  header.PixelOffset = Read32(file, 10);
  const uint32_t infoSize = Read32(file, kFileHeaderBytes);
  if (!IsKnownInfoHeaderSize(infoSize)) {
    return Bad("has an info header of " + Bytes(infoSize) + ", which no BMP version has");
  }
  if (file.size() < kFileHeaderBytes + infoSize) {
    return Bad("is truncated: " + Bytes(file.size()) + ", shorter than its " + Bytes(infoSize) +
               " info header");
  }

  const std::size_t info = kFileHeaderBytes;
  const bool core = infoSize == kCoreHeaderBytes;
  int64_t width, height;
  uint32_t planes, colours = 0;
  if (core) {
    width = Read16(file, info + 4);
    height = Read16(file, info + 6);
    planes = Read16(file, info + 8);
    header.BitCount = static_cast<uint16_t>(Read16(file, info + 10));
  } else {
    width = static_cast<int32_t>(Read32(file, info + 4));
    height = static_cast<int32_t>(Read32(file, info + 8));
    planes = Read16(file, info + 12);
    header.BitCount = static_cast<uint16_t>(Read16(file, info + 14));
    header.Compression = Read32(file, info + 16);
    colours = Read32(file, info + 32);
  }
  const int64_t rows = height < 0 ? -height : height;
  if (width < 1 || rows < 1 || width > kMaxBmpSide || rows > kMaxBmpSide) {
    return Bad("header claims " + std::to_string(width) + " x " + std::to_string(height) +
               " pixels; a picture has 1 to " + std::to_string(kMaxBmpSide) + " pixels each way");
  }
  if (planes != 1) return Bad("header claims " + std::to_string(planes) + " planes, not 1");
  const uint32_t bits = header.BitCount;
  if (!IsSupportedFormat(bits, header.Compression)) {
    return Bad("header claims " + std::to_string(bits) + " bits per pixel with compression " +
               std::to_string(header.Compression) + ", which is not a kind of BMP we read");
  }
  const bool rle = header.RunLength();
  if (rle && height < 0) return Bad("header claims a top-down picture with RLE compression");

  // What lies between the info header and the pixels: three colour masks after a 40-byte
  // header with bit fields, and the palette of a picture of 8 bits or fewer.
  uint64_t tables = header.Compression == kBmpBitFields && infoSize == 40 ? 12 : 0;
  if (bits <= 8) {
    const uint32_t most = 1u << bits;
    if (colours > most) {
      return Bad("header claims " + std::to_string(colours) + " palette colours for " +
                 std::to_string(bits) + " bits per pixel (at most " + std::to_string(most) + ")");
    }
    tables += uint64_t{colours == 0 ? most : colours} * (core ? 3 : 4);
  }
  const uint64_t tablesEnd = kFileHeaderBytes + infoSize + tables;
  if (tablesEnd > file.size()) {
    return Bad("is truncated: " + Bytes(file.size()) + ", shorter than its headers and palette (" +
               Bytes(tablesEnd) + ")");
  }
  if (header.PixelOffset < tablesEnd || header.PixelOffset > file.size()) {
    return Bad("header puts the pixels at byte " + std::to_string(header.PixelOffset) +
               ", outside the " + Bytes(file.size() - tablesEnd) +
               " after its headers and palette");
  }

  const uint64_t pixelBytes = file.size() - header.PixelOffset;
  if (rle) {
    // Compressed rows have no fixed size; an honest stream holds at least its end marker, and
    // the decoder stops at the end of the picture whatever the stream says.
    if (pixelBytes < 2) {
      return Bad("is truncated: " + Bytes(pixelBytes) + " of compressed pixel data");
    }
  } else {
    // Each row is padded to a whole number of 4-byte words.
    const uint64_t rowBytes = (static_cast<uint64_t>(width) * bits + 31) / 32 * 4;
    const uint64_t needed = rowBytes * static_cast<uint64_t>(rows);
    if (pixelBytes < needed) {
      return Bad("is truncated: " + std::to_string(width) + " x " + std::to_string(rows) +
                 " pixels at " + std::to_string(bits) + " bits need " + Bytes(needed) +
                 " of pixel data, the file has " + Bytes(pixelBytes) + " after byte " +
                 std::to_string(header.PixelOffset));
    }
  }
  header.Width = static_cast<int32_t>(width);
  header.Height = static_cast<int32_t>(height);
  header.Ok = true;
  return header;
}
