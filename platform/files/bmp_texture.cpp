// Uncompressed BMP rows into texels.
#include "platform/files/bmp_texture.h"

#include <cstdint>
#include <cstdlib>

#include "platform/errors.h"
#include "platform/files/bmp_header.h"
#include "platform/files/read_file.h"

// Turns a whole BMP file into top-down ARGB texels without SDL, throwing PlatformError if reading,
// the header check or the format test fails. Unlike DX8::LoadTexture it applies no colour key, so
// pure green stays opaque.
Texture ReadBmpTexture(const std::string& path) {
  const FileRead file = ReadRegularFile(path, kMaxBmpFileBytes);
  if (!file.Ok) throw PlatformError("the texture \"" + path + "\": " + file.Error);
  const BmpHeader header = CheckBmpHeader(file.Data);
  if (!header.Ok) throw PlatformError("the texture \"" + path + "\": " + header.Error);
  if (header.Compression != kBmpRgb || (header.BitCount != 24 && header.BitCount != 32)) {
    throw PlatformError("the texture \"" + path +
                        "\": only uncompressed 24- and 32-bit pictures are read here");
  }
  const int width = header.Width;
  // The header check limits the height to 4096 either way and refuses 0, so abs cannot overflow.
  const int height = std::abs(header.Height);
  const size_t bytesPerPixel = header.BitCount / 8u;
  // Rows are padded to whole 32-bit words; the header check saw them all inside the file.
  const size_t rowBytes = (static_cast<size_t>(width) * bytesPerPixel + 3) / 4 * 4;
  const auto* data = reinterpret_cast<const uint8_t*>(file.Data.data()) + header.PixelOffset;
  Texture texture;
  texture.Width = width;
  texture.Height = height;
  texture.Texels.resize(static_cast<size_t>(width) * static_cast<size_t>(height));
  for (int y = 0; y < height; ++y) {
    // A positive height keeps the rows bottom-up.
    const int fileRow = header.Height > 0 ? height - 1 - y : y;
    // Stepping by rowBytes skips the padding: 3 pixels at 24 bits fill 9 bytes of a 12-byte row.
    const uint8_t* in = data + static_cast<size_t>(fileRow) * rowBytes;
    uint32_t* out = texture.Texels.data() + static_cast<size_t>(y) * static_cast<size_t>(width);
    for (int x = 0; x < width; ++x, in += bytesPerPixel) {
      // Pixels are stored blue, green, red: bytes 01 02 03 become 0xFF030201. The fourth byte of a
      // 32-bit pixel is ignored, so every texel is opaque.
      out[x] = 0xFF000000u | static_cast<uint32_t>(in[2]) << 16 |
               static_cast<uint32_t>(in[1]) << 8 | in[0];
    }
  }
  return texture;
}
