// The rectangle fill's wide path on AVX2 (device_rect_avx2.h).
#include "platform/device/device_rect_avx2.h"

#if defined(DEVICE_RECT_WIDE)
#include <immintrin.h>

#include <algorithm>

namespace device_raster::rect {
namespace {

// The texel pairs of columns x and x + 1 in one row, each channel in a 16-bit lane: column x
// in the low half, column x + 1 in the high half.
[[gnu::target("avx2")]] inline __m256i PairsWide(const uint32_t* row, const Tap* columns, int x) {
  const __m128i a = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(row + columns[x].I0));
  const __m128i b = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(row + columns[x + 1].I0));
  return _mm256_cvtepu8_epi16(_mm_unpacklo_epi64(a, b));
}

// Columns x and x + 1 filtered down between the two rows and weighted across, one in each
// half: FilterTwo's two products before they are summed.
[[gnu::target("avx2")]] inline __m256i DownAcrossWide(const PairRow& row, int x, __m256i down0,
                                                      __m256i down1) {
  const __m256i down = _mm256_srli_epi16(
      _mm256_add_epi16(_mm256_mullo_epi16(PairsWide(row.Row0, row.Columns, x), down0),
                       _mm256_mullo_epi16(PairsWide(row.Row1, row.Columns, x), down1)),
      8);
  return _mm256_mullo_epi16(down,
                            _mm256_loadu_si256(reinterpret_cast<const __m256i*>(row.Across + x)));
}

// Pixels x .. x + 3 of a trimmed row blended, as BlendTwo does two. The vector holds them in
// the order x, x + 2 | x + 1, x + 3, and the back buffer's four pixels are brought into that
// order.
template <bool kModulate>
[[gnu::target("avx2")]] inline void BlendFour(uint32_t* out, const PairRow& row, int x,
                                              __m256i down0, __m256i down1, __m256i diffuse4) {
  const __m256i c01 = DownAcrossWide(row, x, down0, down1);
  const __m256i c23 = DownAcrossWide(row, x + 2, down0, down1);
  auto colour = (Lanes16)_mm256_srli_epi16(
      _mm256_add_epi16(_mm256_unpacklo_epi64(c01, c23), _mm256_unpackhi_epi64(c01, c23)), 8);
  if constexpr (kModulate) ModulateLanes(colour, (Lanes16)diffuse4);
  const __m128i before = _mm_loadu_si128(reinterpret_cast<const __m128i*>(out + x));
  BlendLanes(colour,
             (Lanes16)_mm256_cvtepu8_epi16(_mm_shuffle_epi32(before, _MM_SHUFFLE(3, 1, 2, 0))));
  const __m256i packed = _mm256_packus_epi16((__m256i)colour, (__m256i)colour);
  _mm_storeu_si128(
      reinterpret_cast<__m128i*>(out + x),
      _mm_unpacklo_epi32(_mm256_castsi256_si128(packed), _mm256_extracti128_si256(packed, 1)));
}

}  // namespace

bool HasAvx2() {
  static const bool has = __builtin_cpu_supports("avx2");
  return has;
}

// Eight that do not all land on the sheet without wrapping go through TapAt itself.
[[gnu::target("avx2")]] void FillTapsWide(float start, float origin, float step, int size,
                                          int first, int end, Tap* taps) {
  const __m256 half = _mm256_set1_ps(0.5f), extent = _mm256_set1_ps(static_cast<float>(size));
  const __m256i lanes = _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7);
  int i = first;
  for (; i + 8 <= end; i += 8) {
    const __m256 index = _mm256_cvtepi32_ps(_mm256_add_epi32(_mm256_set1_epi32(i), lanes));
    const __m256 at = _mm256_add_ps(
        _mm256_set1_ps(start),
        _mm256_mul_ps(_mm256_sub_ps(_mm256_add_ps(index, half), _mm256_set1_ps(origin)),
                      _mm256_set1_ps(step)));
    const __m256 t = _mm256_sub_ps(_mm256_mul_ps(at, extent), half);
    const __m256 whole = _mm256_floor_ps(t);
    const __m256 onSheet = _mm256_and_ps(_mm256_cmp_ps(whole, _mm256_setzero_ps(), _CMP_GE_OQ),
                                         _mm256_cmp_ps(whole, extent, _CMP_LT_OQ));
    if (_mm256_movemask_ps(onSheet) != 0xFF) {
      alignas(32) float ts[8];
      _mm256_store_ps(ts, t);
      for (int k = 0; k < 8; ++k) taps[i + k] = TapAt(ts[k], size);
      continue;
    }
    const __m256i i0 = _mm256_cvttps_epi32(whole);
    const __m256i next = _mm256_add_epi32(i0, _mm256_set1_epi32(1));
    const __m256i i1 = _mm256_andnot_si256(_mm256_cmpeq_epi32(next, _mm256_set1_epi32(size)), next);
    const __m256i f = _mm256_min_epi32(
        _mm256_cvttps_epi32(_mm256_mul_ps(_mm256_sub_ps(t, whole), _mm256_set1_ps(256.0f))),
        _mm256_set1_epi32(255));
    alignas(32) int32_t i0s[8], i1s[8], fs[8];
    _mm256_store_si256(reinterpret_cast<__m256i*>(i0s), i0);
    _mm256_store_si256(reinterpret_cast<__m256i*>(i1s), i1);
    _mm256_store_si256(reinterpret_cast<__m256i*>(fs), f);
    for (int k = 0; k < 8; ++k) taps[i + k] = {i0s[k], i1s[k], static_cast<uint32_t>(fs[k])};
  }
  FillTaps(start, origin, step, size, i, end, taps);
}

template <bool kModulate>
[[gnu::target("avx2")]] void FillBlendedWide(const RectRun& run, int left, int right) {
  __m128i across[kWidth];
  FillAcross(run.Columns, left, right, across);
  const __m128i diffuse2 = DiffuseTwice(run.Diffuse);
  const __m256i diffuse4 = _mm256_broadcastsi128_si256(diffuse2);
  const RunMarks marks(run.Sheet, run.Columns, left, right);
  PairRow row{nullptr, nullptr, run.Columns, across, {}, {}, diffuse2};
  for (int y = run.Top; y < run.Bottom; ++y) {
    const Tap& taps = run.Rows[y];
    int from = left, to = right;
    if (!marks.Span(taps.I0, taps.I1, from, to)) continue;
    row.Row0 = SheetRow(run.Sheet, taps.I0);
    row.Row1 = SheetRow(run.Sheet, taps.I1);
    const __m256i down1 = _mm256_set1_epi16(static_cast<int16_t>(taps.F));
    const __m256i down0 = _mm256_set1_epi16(static_cast<int16_t>(256 - taps.F));
    row.Down0 = _mm256_castsi256_si128(down0);
    row.Down1 = _mm256_castsi256_si128(down1);
    uint32_t* out = run.Pixels + static_cast<ptrdiff_t>(y) * kWidth;
    // A span of four pixels or fewer (most rows of a small sprite) in one step, moved left as
    // far as the rectangle needs: the pixels before the span read transparent texels only too.
    if (to - from <= 4 && right - left >= 4) {
      BlendFour<kModulate>(out, row, std::min(from, right - 4), down0, down1, diffuse4);
      continue;
    }
    int x = from;
    for (; x + 3 < to; x += 4) BlendFour<kModulate>(out, row, x, down0, down1, diffuse4);
    // The last one to three pixels, in one step of four, or of twos, where the rectangle goes
    // on that far: the pixels past the span read transparent texels only, which the blend
    // leaves exactly as they were.
    if (x < to && x + 4 <= right) {
      BlendFour<kModulate>(out, row, x, down0, down1, diffuse4);
    } else {
      BlendSpan<kModulate>(out, row, x, to, right);
    }
  }
}

template void FillBlendedWide<false>(const RectRun&, int, int);
template void FillBlendedWide<true>(const RectRun&, int, int);

}  // namespace device_raster::rect
#endif
