// A 1 x 1 BMP at 32 bits with bit fields, its one pixel blue: its header holds up whatever the
// colour masks, but SDL has a pixel format for only some of them, so only decoding tells.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>

inline std::string BitFieldBmp(uint32_t red, uint32_t green, uint32_t blue) {
  std::string file = "BM";
  const auto put = [&file](uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) file += static_cast<char>(value >> (8 * i) & 0xFF);
  };
  const uint32_t pixelOffset = 14 + 40 + 3 * 4;
  // The file header, then the info header: 1 x 1 pixels, 1 plane, 32 bits, bit fields (3), four
  // bytes of pixels, no palette.
  for (const uint32_t value : {pixelOffset + 4, 0u, pixelOffset, 40u, 1u, 1u}) put(value, 4);
  put(1, 2);
  put(32, 2);
  for (const uint32_t value : {3u, 4u, 0u, 0u, 0u, 0u}) put(value, 4);
  for (const uint32_t mask : {red, green, blue}) put(mask, 4);  // after the 40-byte header
  put(0x000000FF, 4);
  return file;
}
