// The rectangle fill's vector arithmetic on colours, written once for both widths the fill
// works at: each channel of a pixel in a 16-bit lane (blue, green, red, alpha), two pixels in
// 128 bits, four in 256. In GCC's vector types the same steps become SSE2 or AVX2
// instructions, whichever the function they are inlined into may use. The lanes stay within
// 16 bits: a channel times a weight of at most 256 is at most 65280.
#pragma once

#include <cstdint>

namespace device_raster::rect {

using Lanes8 = uint16_t __attribute__((vector_size(16)));
using Lanes16 = uint16_t __attribute__((vector_size(32)));

// Each pixel's alpha lane (every fourth, from lane 3) copied into all four of its lanes.
[[gnu::always_inline]] inline void SpreadAlpha(const Lanes8& colour, Lanes8& alpha) {
  alpha = __builtin_shufflevector(colour, colour, 3, 3, 3, 3, 7, 7, 7, 7);
}
[[gnu::always_inline]] inline void SpreadAlpha(const Lanes16& colour, Lanes16& alpha) {
  alpha = __builtin_shufflevector(colour, colour, 3, 3, 3, 3, 7, 7, 7, 7, 11, 11, 11, 11, 15, 15,
                                  15, 15);
}

// The steps take and give their vectors by reference: a 256-bit vector passed by value to a
// function built without AVX would change the calling convention (and g++ says so).

// Colour x diffuse per channel, the diffuse's lanes holding the diffuse's channels + 1 and
// 256 for alpha, as device_pixel::Modulate does it.
template <class Lanes>
[[gnu::always_inline]] inline void ModulateLanes(Lanes& colour, const Lanes& diffuse) {
  colour = (colour * diffuse) >> 8;
}

// The colour blended over dst by its own alpha, as device_pixel::Blend does it: alpha 255
// gives the colour exactly and alpha 0 leaves dst as it was.
template <class Lanes>
[[gnu::always_inline]] inline void BlendLanes(Lanes& colour, const Lanes& dst) {
  Lanes alpha;
  SpreadAlpha(colour, alpha);
  alpha += alpha >> 7;
  colour = (colour * alpha + dst * (256 - alpha)) >> 8;
}

}  // namespace device_raster::rect
