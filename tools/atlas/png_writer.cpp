// Through libpng's simplified interface: straight (not premultiplied) sRGB colour with alpha.
#include "tools/atlas/png_writer.h"

#include <png.h>

#include <array>
#include <cstdint>
#include <vector>

// Copies the canvas row by row from y = 0 into one packed buffer, four bytes a pixel, and hands it
// to libpng whole.
bool WritePng(const Canvas& canvas, const std::string& path) {
  std::vector<uint8_t> pixels;
  pixels.reserve(static_cast<size_t>(canvas.Width() * canvas.Height()) * 4);
  for (int y = 0; y < canvas.Height(); ++y) {
    for (int x = 0; x < canvas.Width(); ++x) {
      const std::array<uint8_t, 4> rgba = canvas.Straight(x, y);
      pixels.insert(pixels.end(), rgba.begin(), rgba.end());
    }
  }
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(canvas.Width());
  image.height = static_cast<png_uint_32>(canvas.Height());
  image.format = PNG_FORMAT_RGBA;
  // The first 0 asks for no conversion, as the samples are already 8-bit; the second lets libpng
  // take the rows as packed without gaps.
  const bool written = png_image_write_to_file(&image, path.c_str(), 0, pixels.data(), 0, nullptr);
  png_image_free(&image);
  return written;
}
