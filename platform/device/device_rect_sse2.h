// The rectangle fill's vector path on SSE2, which every x86-64 processor has (and the i386
// build asks for): a run of columns whose two texels sit side by side in the sheet, filtered
// four channels at a time with the same integer steps as the plain path, so both give the same
// colours. A blended row is cut down to the pixels that read a visible texel (from the sheet's
// marks) and worked two pixels at a time with no tests.
#pragma once

#include "platform/device/device_rect_taps.h"

#if defined(__SSE2__)
#define DEVICE_RECT_VECTOR 1
#include <emmintrin.h>

#include "platform/device/device_rect_lanes.h"

namespace device_raster::rect {

// Fills columns left .. right - 1 of the run's rows. With trim, the columns' texel pairs run
// left to right and the sheet has its marks: each blended row then starts at the first pixel
// that reads a visible texel and ends after the last.
template <bool kModulate, bool kBlend>
void FillPairs(const RectRun& run, int left, int right, bool trim);

// The steps of FillPairs, which the wide path uses for its last pixels too.

// The across-weights of each column: 256 - f for the left texel's lanes, f for the right's.
inline void FillAcross(const Tap* columns, int left, int right, __m128i* across) {
  for (int x = left; x < right; ++x) {
    const auto f = static_cast<int16_t>(columns[x].F);
    const auto g = static_cast<int16_t>(256 - columns[x].F);
    across[x] = _mm_set_epi16(f, f, f, f, g, g, g, g);
  }
}

// Diffuse + 1 per colour channel of two pixels, each in one half; alpha passes at 256.
inline __m128i DiffuseTwice(uint32_t diffuse) {
  const auto channel = [&](int shift) {
    return static_cast<int16_t>(((diffuse >> shift) & 0xFF) + 1);
  };
  return _mm_set_epi16(256, channel(16), channel(8), channel(0), 256, channel(16), channel(8),
                       channel(0));
}

// The two texels of a column pair filtered down between the two rows: each channel of each
// texel in a 16-bit lane, left texel low.
inline __m128i FilterDown(const uint32_t* upper, const uint32_t* lower, __m128i down0,
                          __m128i down1) {
  const __m128i zero = _mm_setzero_si128();
  const __m128i t0 =
      _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(upper)), zero);
  const __m128i t1 =
      _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(lower)), zero);
  return _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(t0, down0), _mm_mullo_epi16(t1, down1)), 8);
}

// One row's texel rows and down-weights, and the run's across-weights and diffuse.
struct PairRow {
  const uint32_t* Row0;
  const uint32_t* Row1;
  const Tap* Columns;
  const __m128i* Across;
  __m128i Down0, Down1, Diffuse2;
};

// The colour of pixel x in the low half of the vector (the high half is of no use).
template <bool kModulate>
inline __m128i FilterOne(const PairRow& row, int x) {
  const int i = row.Columns[x].I0;
  const __m128i c =
      _mm_mullo_epi16(FilterDown(row.Row0 + i, row.Row1 + i, row.Down0, row.Down1), row.Across[x]);
  __m128i colour = _mm_srli_epi16(_mm_add_epi16(c, _mm_srli_si128(c, 8)), 8);
  if constexpr (kModulate) {
    auto lanes = (Lanes8)colour;
    ModulateLanes(lanes, (Lanes8)row.Diffuse2);
    colour = (__m128i)lanes;
  }
  return colour;
}

// The colours of pixels x and x + 1, each in one half of the vector.
template <bool kModulate>
inline __m128i FilterTwo(const PairRow& row, int x) {
  const int i = row.Columns[x].I0, j = row.Columns[x + 1].I0;
  const __m128i a =
      _mm_mullo_epi16(FilterDown(row.Row0 + i, row.Row1 + i, row.Down0, row.Down1), row.Across[x]);
  const __m128i b = _mm_mullo_epi16(FilterDown(row.Row0 + j, row.Row1 + j, row.Down0, row.Down1),
                                    row.Across[x + 1]);
  __m128i colour =
      _mm_srli_epi16(_mm_add_epi16(_mm_unpacklo_epi64(a, b), _mm_unpackhi_epi64(a, b)), 8);
  if constexpr (kModulate) {
    auto lanes = (Lanes8)colour;
    ModulateLanes(lanes, (Lanes8)row.Diffuse2);
    colour = (__m128i)lanes;
  }
  return colour;
}

// The colour blended over the back buffer's pixels in the same lanes.
inline __m128i BlendOver(__m128i colour, __m128i dst) {
  auto lanes = (Lanes8)colour;
  BlendLanes(lanes, (Lanes8)dst);
  return (__m128i)lanes;
}

// Pixel x of a trimmed row blended, with no test for transparent or opaque texels: the blend
// gives back the back buffer for the one and the colour for the other exactly, and a branch
// that the sprite's shape decides costs more.
template <bool kModulate>
inline void BlendOne(uint32_t* out, const PairRow& row, int x) {
  const __m128i dst =
      _mm_unpacklo_epi8(_mm_cvtsi32_si128(static_cast<int>(out[x])), _mm_setzero_si128());
  const __m128i colour = BlendOver(FilterOne<kModulate>(row, x), dst);
  out[x] = static_cast<uint32_t>(_mm_cvtsi128_si32(_mm_packus_epi16(colour, colour)));
}

// Pixels x and x + 1 of a trimmed row blended, as BlendOne does one.
template <bool kModulate>
inline void BlendTwo(uint32_t* out, const PairRow& row, int x) {
  const __m128i dst = _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(out + x)),
                                        _mm_setzero_si128());
  const __m128i colour = BlendOver(FilterTwo<kModulate>(row, x), dst);
  _mm_storel_epi64(reinterpret_cast<__m128i*>(out + x), _mm_packus_epi16(colour, colour));
}

// The pixels from .. to - 1 of a trimmed row, two at a time. A last odd pixel goes as a pair's
// left half where the rectangle goes on (up to right): the pixel past the span reads
// transparent texels only, which the blend leaves as they were.
template <bool kModulate>
inline void BlendSpan(uint32_t* out, const PairRow& row, int from, int to, int right) {
  for (int x = from; x < to; x += 2) {
    if (x + 2 > right) {
      BlendOne<kModulate>(out, row, x);
      return;
    }
    BlendTwo<kModulate>(out, row, x);
  }
}

}  // namespace device_raster::rect
#endif
