// The atlas: 14-byte file header, 40-byte info header, then rows bottom-up in blue, green, red
// order, each row padded to a multiple of four bytes. The icon: a 108-byte info header with its
// four masks, then rows bottom-up in blue, green, red, alpha order.
#include "tools/atlas/bmp_writer.h"

#include <cstdint>
#include <cstdio>
#include <vector>

namespace {

// BMP numbers are little-endian, so the low byte goes first: 24 becomes 18 00 in hexadecimal. Bits
// above the sixteenth are dropped, and the caller must have sized the buffer, as nothing here
// checks the position.
void Put16(std::vector<uint8_t>& file, size_t at, uint32_t v) {
  file[at] = static_cast<uint8_t>(v);
  file[at + 1] = static_cast<uint8_t>(v >> 8);
}

// Low byte first again: 0x00FF0000 is stored as 00 00 FF 00.
void Put32(std::vector<uint8_t>& file, size_t at, uint32_t v) {
  for (size_t i = 0; i < 4; ++i) file[at + i] = static_cast<uint8_t>(v >> (8 * i));
}

bool WriteFile(const std::vector<uint8_t>& file, const std::string& path) {
  std::FILE* out = std::fopen(path.c_str(), "wb");
  if (out == nullptr) return false;
  const bool written = std::fwrite(file.data(), 1, file.size(), out) == file.size();
  // fclose comes first in the test so that the file is closed even after a short write. Its result
  // counts too, because buffered bytes may fail to reach the disk only then.
  return std::fclose(out) == 0 && written;
}

}  // namespace

bool WriteBmp(const Canvas& canvas, const std::string& path) {
  constexpr size_t kHeaderSize = 54;
  const auto width = static_cast<size_t>(canvas.Width());
  const auto height = static_cast<size_t>(canvas.Height());
  // Rounds the row up to a multiple of four: 5 texels take 15 bytes and become 16, while 4 texels
  // take 12 and stay 12.
  const size_t rowSize = (width * 3 + 3) / 4 * 4;
  // The buffer starts as zeros, which gives the row padding and the header fields not set below,
  // among them the compression field, where zero means uncompressed.
  std::vector<uint8_t> file(kHeaderSize + rowSize * height);
  file[0] = 'B';
  file[1] = 'M';
  Put32(file, 2, static_cast<uint32_t>(file.size()));
  Put32(file, 10, kHeaderSize);
  Put32(file, 14, 40);
  Put32(file, 18, static_cast<uint32_t>(width));
  // A positive height tells readers that the rows run bottom-up, so it must agree with the row
  // order used below.
  Put32(file, 22, static_cast<uint32_t>(height));
  Put16(file, 26, 1);
  Put16(file, 28, 24);
  Put32(file, 34, static_cast<uint32_t>(rowSize * height));
  Put32(file, 38, 2835);  // 72 dots per inch, as image programs expect
  Put32(file, 42, 2835);
  for (size_t row = 0; row < height; ++row) {
    // The canvas's top row goes last: with 3 rows of 16 bytes, row 0 starts at 54 + 2 * 16 = 86
    // and row 2 at 54.
    const size_t at = kHeaderSize + (height - 1 - row) * rowSize;
    for (size_t x = 0; x < width; ++x) {
      const auto rgb = canvas.Finished(static_cast<int>(x), static_cast<int>(row));
      file[at + x * 3] = rgb[2];
      file[at + x * 3 + 1] = rgb[1];
      file[at + x * 3 + 2] = rgb[0];
    }
  }
  return WriteFile(file, path);
}

bool WriteBmpWithAlpha(const Canvas& canvas, const std::string& path) {
  constexpr size_t kInfoSize = 108;
  constexpr size_t kHeaderSize = 14 + kInfoSize;
  constexpr uint32_t kBitFields = 3;
  const auto width = static_cast<size_t>(canvas.Width());
  const auto height = static_cast<size_t>(canvas.Height());
  // Four bytes a texel always make a multiple of four, so these rows need no padding.
  std::vector<uint8_t> file(kHeaderSize + width * 4 * height);
  file[0] = 'B';
  file[1] = 'M';
  Put32(file, 2, static_cast<uint32_t>(file.size()));
  Put32(file, 10, kHeaderSize);
  Put32(file, 14, kInfoSize);
  Put32(file, 18, static_cast<uint32_t>(width));
  Put32(file, 22, static_cast<uint32_t>(height));
  Put16(file, 26, 1);
  Put16(file, 28, 32);
  // This mode makes readers take the channels from the masks below.
  Put32(file, 30, kBitFields);
  Put32(file, 34, static_cast<uint32_t>(width * 4 * height));
  Put32(file, 38, 2835);
  Put32(file, 42, 2835);
  // The masks apply to each texel read as a little-endian number, so blue is the first byte and
  // alpha the fourth. They must match the order in which the loop stores the bytes.
  Put32(file, 54, 0x00FF0000);  // red
  Put32(file, 58, 0x0000FF00);  // green
  Put32(file, 62, 0x000000FF);  // blue
  Put32(file, 66, 0xFF000000);  // alpha
  Put32(file, 70, 0x73524742);  // the colours are sRGB
  for (size_t row = 0; row < height; ++row) {
    const size_t at = kHeaderSize + (height - 1 - row) * width * 4;
    for (size_t x = 0; x < width; ++x) {
      const auto rgba = canvas.Straight(static_cast<int>(x), static_cast<int>(row));
      file[at + x * 4] = rgba[2];
      file[at + x * 4 + 1] = rgba[1];
      file[at + x * 4 + 2] = rgba[0];
      file[at + x * 4 + 3] = rgba[3];
    }
  }
  return WriteFile(file, path);
}
