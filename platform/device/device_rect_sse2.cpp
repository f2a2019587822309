// The rectangle fill's vector path on SSE2 (device_rect_sse2.h).
#include "platform/device/device_rect_sse2.h"

#if defined(DEVICE_RECT_VECTOR)
#include <cstring>

namespace device_raster::rect {

// Works out the across-weights once for the run, then for each row sets the two texel rows and
// their down-weights and filters from those. Trimmed blended rows go to BlendSpan; other rows go
// pixel by pixel. The run must hold at least one column, and each column's I1 must be I0 + 1,
// since both texels come from one 8-byte load.
template <bool kModulate, bool kBlend>
void FillPairs(const RectRun& run, int left, int right, bool trim) {
  __m128i across[kWidth];
  FillAcross(run.Columns, left, right, across);
  // Built even without trim, when a mirrored run may give it bounds in reverse; only Span uses
  // them.
  const RunMarks marks(run.Sheet, run.Columns, left, right);
  PairRow row{nullptr, nullptr, run.Columns, across, {}, {}, DiffuseTwice(run.Diffuse)};
  for (int y = run.Top; y < run.Bottom; ++y) {
    const Tap& taps = run.Rows[y];
    int from = left, to = right;
    if constexpr (kBlend) {
      if (trim && !marks.Span(taps.I0, taps.I1, from, to)) continue;
    }
    row.Row0 = SheetRow(run.Sheet, taps.I0);
    row.Row1 = SheetRow(run.Sheet, taps.I1);
    row.Down1 = _mm_set1_epi16(static_cast<int16_t>(taps.F));
    // The weights sum to 256, so a lane peaks at 255 * 256 = 65280. With F = 64, texels 100 and
    // 200 give (100 * 192 + 200 * 64) >> 8 = 125.
    row.Down0 = _mm_set1_epi16(static_cast<int16_t>(256 - taps.F));
    uint32_t* out = run.Pixels + static_cast<ptrdiff_t>(y) * kWidth;
    if constexpr (kBlend) {
      if (trim) {
        BlendSpan<kModulate>(out, row, from, to, right);
        continue;
      }
    }
    // Untrimmed (a mirrored run, or a sheet without marks): pixel by pixel, a blended one
    // passed over where its four texels are transparent.
    for (int x = from; x < to; ++x) {
      if constexpr (kBlend) {
        uint64_t upper, lower;
        std::memcpy(&upper, row.Row0 + run.Columns[x].I0, sizeof upper);
        std::memcpy(&lower, row.Row1 + run.Columns[x].I0, sizeof lower);
        if (((upper | lower) & 0xFF000000FF000000ull) == 0) continue;
        BlendOne<kModulate>(out, row, x);
      } else {
        const __m128i colour = FilterOne<kModulate>(row, x);
        out[x] = static_cast<uint32_t>(_mm_cvtsi128_si32(_mm_packus_epi16(colour, colour)));
      }
    }
  }
}

// The body is visible only here, so other files link against these four.
template void FillPairs<false, false>(const RectRun&, int, int, bool);
template void FillPairs<false, true>(const RectRun&, int, int, bool);
template void FillPairs<true, false>(const RectRun&, int, int, bool);
template void FillPairs<true, true>(const RectRun&, int, int, bool);

}  // namespace device_raster::rect
#endif
