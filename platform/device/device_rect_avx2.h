// The rectangle fill's wide path: the vector path's steps on 256-bit vectors, four pixels at a
// time, for processors that have AVX2. The build assumes nothing beyond the baseline: these
// functions alone are built for AVX2, and the fill calls them only once the processor has
// said it has it.
#pragma once

#include "platform/device/device_rect_sse2.h"

#if defined(DEVICE_RECT_VECTOR) && defined(__GNUC__) && (defined(__x86_64__) || defined(__i386__))
#define DEVICE_RECT_WIDE 1

namespace device_raster::rect {

// True when this processor has AVX2 (asked once).
bool HasAvx2();

// The taps that FillTaps gives, worked out eight at a time with the same float steps in the
// same order.
[[gnu::target("avx2")]] void FillTapsWide(float start, float origin, float step, int size,
                                          int first, int end, Tap* taps);

// A blended run of side-by-side column pairs on a sheet with marks, trimmed row by row, as
// FillPairs fills one.
template <bool kModulate>
[[gnu::target("avx2")]] void FillBlendedWide(const RectRun& run, int left, int right);

}  // namespace device_raster::rect
#endif
