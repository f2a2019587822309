// Through libpng's simplified interface: straight (not premultiplied) sRGB colour with alpha.
#include "tools/atlas/png_writer.h"

#include <png.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace {

// Turns the canvas's premultiplied colour and coverage into rows of straight RGBA bytes, starting
// at y = 0, then hands the whole buffer to libpng, whose result becomes the return value.
uint8_t ToByte(float v) {
  return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

}  // namespace

bool WritePng(const Canvas& canvas, const std::string& path) {
  std::vector<uint8_t> pixels;
  pixels.reserve(static_cast<size_t>(canvas.Width() * canvas.Height()) * 4);
  for (int y = 0; y < canvas.Height(); ++y) {
    for (int x = 0; x < canvas.Width(); ++x) {
      const float a = std::min(canvas.Coverage(x, y), 1.0f);
      // Dividing by alpha undoes the premultiplying: a stored red of 0.2 at coverage 0.5 becomes
      // 0.4, byte 102. Zero coverage takes the default colour, as it cannot be divided by.
      const Colour c = a > 0.0f ? canvas.Premultiplied(x, y) * (1.0f / a) : Colour{};
      pixels.insert(pixels.end(), {ToByte(c.R), ToByte(c.G), ToByte(c.B), ToByte(a)});
    }
  }
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(canvas.Width());
  image.height = static_cast<png_uint_32>(canvas.Height());
  image.format = PNG_FORMAT_RGBA;
  const bool written = png_image_write_to_file(&image, path.c_str(), 0, pixels.data(), 0, nullptr);
  png_image_free(&image);
  return written;
}
