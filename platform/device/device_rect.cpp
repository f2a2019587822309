// The fast path: a screen-aligned rectangle with u linear in x and v in y, which is what every
// sprite and bar of the game becomes. The filter's taps are worked out once per rectangle,
// each column's and each row's, and rectangles that miss the screen cost a few comparisons.
// The texels go through one of three paths, each in its own file and all giving the same
// colours: the plain per-pixel arithmetic here (device_pixel.h), the vector path
// (device_rect_sse2.h) where the processor has SSE2, and the wide one (device_rect_avx2.h)
// where it has AVX2 too; their shared colour steps are in device_rect_lanes.h.
#include <cmath>

#include "platform/device/device_pixel.h"
#include "platform/device/device_raster.h"
#include "platform/device/device_rect_avx2.h"
#include "platform/device/device_rect_sse2.h"
#include "platform/device/device_rect_taps.h"

namespace device_raster {
namespace {
using rect::kHeight;
using rect::kWidth;
using rect::RectRun;
using rect::Tap;

// The pixels whose centres lie in [from, to): first .. end - 1, clamped to 0 .. limit.
// Returns false when none are on screen (or the bounds are not numbers).
bool CoveredSpan(float from, float to, int limit, int& first, int& end) {
  // Clamped with comparisons, as fmax and fmin would clamp (a bound that is not a number
  // becomes the limit), but without a call into the maths library.
  const float start = std::ceil(from - 0.5f), stop = std::ceil(to - 0.5f);
  const float a = start > 0.0f ? start : 0.0f;
  const float b = stop < static_cast<float>(limit) ? stop : static_cast<float>(limit);
  if (!(a < b)) return false;
  first = static_cast<int>(a);
  end = static_cast<int>(b);
  return true;
}

// True when the wide path may run: the caller allows it and the processor has it.
bool WideAllowed([[maybe_unused]] VectorUnits units) {
#if defined(DEVICE_RECT_WIDE)
  return units == VectorUnits::Widest && rect::HasAvx2();
#else
  return false;
#endif
}

// The taps of every covered column and row: u = u0 + (x + 0.5 - x0) x du/dx in texels, and v
// likewise.
void FillRectTaps(const ScreenRect& r, const Texture& sheet, int left, int right, int top,
                  int bottom, [[maybe_unused]] bool wide, Tap* columns, Tap* rows) {
  const float dudx = (r.U1 - r.U0) / (r.X1 - r.X0);
  const float dvdy = (r.V1 - r.V0) / (r.Y1 - r.Y0);
#if defined(DEVICE_RECT_WIDE)
  if (wide) {
    rect::FillTapsWide(r.U0, r.X0, dudx, sheet.Width, left, right, columns);
    rect::FillTapsWide(r.V0, r.Y0, dvdy, sheet.Height, top, bottom, rows);
    return;
  }
#endif
  rect::FillTaps(r.U0, r.X0, dudx, sheet.Width, left, right, columns);
  rect::FillTaps(r.V0, r.Y0, dvdy, sheet.Height, top, bottom, rows);
}

// The plain path: columns left .. right - 1, pixel by pixel. With kPassOver a blended pixel
// whose four texels are transparent is passed over (most of a sprite's margin); without, every
// pixel goes through the arithmetic, as the reference the other paths are tested against.
template <bool kModulate, bool kBlend, bool kPassOver = true>
void FillPlain(const RectRun& run, int left, int right) {
  for (int y = run.Top; y < run.Bottom; ++y) {
    const Tap& row = run.Rows[y];
    const uint32_t* row0 = rect::SheetRow(run.Sheet, row.I0);
    const uint32_t* row1 = rect::SheetRow(run.Sheet, row.I1);
    uint32_t* out = run.Pixels + static_cast<ptrdiff_t>(y) * kWidth;
    for (int x = left; x < right; ++x) {
      const Tap& c = run.Columns[x];
      if constexpr (kBlend && kPassOver) {
        if (((row0[c.I0] | row0[c.I1] | row1[c.I0] | row1[c.I1]) >> 24) == 0) continue;
      }
      uint32_t colour = device_pixel::Filter(row0, row1, c.I0, c.I1, c.F, row.F);
      if constexpr (kModulate) colour = device_pixel::Modulate(colour, run.Diffuse);
      if constexpr (kBlend) colour = device_pixel::Blend(colour, out[x]);
      out[x] = colour;
    }
  }
}

#if defined(DEVICE_RECT_VECTOR)
// The vector paths read each column's texel pair in one load; a column that wraps round the
// sheet's edge (the last column of a sprite in the sheet's last cell, say) has its pair apart.
// So the columns go in runs: a vector path for runs of side-by-side pairs, the plain one for
// the others. Each pixel depends on its own column only, so the runs can be drawn apart. A run
// of pairs also ends where its texels stop going left to right (where a sprite's columns wrap
// past the sheet's edge), so that each run's rows can be trimmed by the sheet's marks; a
// mirrored run, whose texels go right to left, is drawn untrimmed.
template <bool kModulate, bool kBlend>
void FillInRuns(const RectRun& run, int left, int right, [[maybe_unused]] bool wide) {
  const Tap* columns = run.Columns;
  const size_t marks =
      (static_cast<size_t>(run.Sheet.Width) + 63) / 64 * static_cast<size_t>(run.Sheet.Height);
  const bool marked = run.Sheet.Visible.size() == marks;
  const auto paired = [&](int x) { return columns[x].I1 == columns[x].I0 + 1; };
  for (int from = left; from < right;) {
    const bool pairs = paired(from);
    int to = from + 1;
    while (to < right && paired(to) == pairs) ++to;
    bool trim = false;
    if (pairs && marked) {
      int end = from + 1;
      while (end < to && columns[end].I0 >= columns[end - 1].I0) ++end;
      trim = end - from > 1 || to - from == 1;
      if (trim) to = end;
    }
    if (!pairs) {
      FillPlain<kModulate, kBlend>(run, from, to);
#if defined(DEVICE_RECT_WIDE)
    } else if (kBlend && trim && wide) {
      rect::FillBlendedWide<kModulate>(run, from, to);
#endif
    } else {
      rect::FillPairs<kModulate, kBlend>(run, from, to, trim);
    }
    from = to;
  }
}
#endif

template <bool kModulate, bool kBlend>
void FillTextured(uint32_t* pixels, const ScreenRect& r, const Texture& texture, int left,
                  int right, int top, int bottom, VectorUnits units) {
  // The wide path is for blended rectangles, which every sprite is.
  const bool wide = kBlend && WideAllowed(units);
  Tap columns[kWidth];
  Tap rows[kHeight];
  FillRectTaps(r, texture, left, right, top, bottom, wide, columns, rows);
  const RectRun run{pixels, texture, columns, rows, r.Diffuse, top, bottom};
#if defined(DEVICE_RECT_VECTOR)
  FillInRuns<kModulate, kBlend>(run, left, right, wide);
#else
  FillPlain<kModulate, kBlend>(run, left, right);
#endif
}

void FillSolid(uint32_t* pixels, uint32_t colour, bool blend, int left, int right, int top,
               int bottom) {
  if (blend && (colour >> 24) == 0) return;
  for (int y = top; y < bottom; ++y) {
    uint32_t* out = pixels + static_cast<ptrdiff_t>(y) * kWidth;
    for (int x = left; x < right; ++x)
      out[x] = blend ? device_pixel::Blend(colour, out[x]) : colour;
  }
}
}  // namespace

bool HasWideVectorUnits() {
  return WideAllowed(VectorUnits::Widest);
}

void FillRect(uint32_t* pixels, const ScreenRect& rect, const Texture* texture, bool blend,
              VectorUnits units) {
  int left = 0, right = 0, top = 0, bottom = 0;
  if (!CoveredSpan(rect.X0, rect.X1, kWidth, left, right)) return;
  if (!CoveredSpan(rect.Y0, rect.Y1, kHeight, top, bottom)) return;
  if (texture == nullptr) {
    FillSolid(pixels, rect.Diffuse, blend, left, right, top, bottom);
    return;
  }
  // White diffuse (any alpha) leaves the texels as they are: the game's sprites.
  const bool modulate = (rect.Diffuse & 0x00FFFFFFu) != 0x00FFFFFFu;
  if (modulate) {
    if (blend) {
      FillTextured<true, true>(pixels, rect, *texture, left, right, top, bottom, units);
    } else {
      FillTextured<true, false>(pixels, rect, *texture, left, right, top, bottom, units);
    }
  } else if (blend) {
    FillTextured<false, true>(pixels, rect, *texture, left, right, top, bottom, units);
  } else {
    FillTextured<false, false>(pixels, rect, *texture, left, right, top, bottom, units);
  }
}

void FillRectPlain(uint32_t* pixels, const ScreenRect& rect, const Texture* texture, bool blend) {
  int left = 0, right = 0, top = 0, bottom = 0;
  if (!CoveredSpan(rect.X0, rect.X1, kWidth, left, right)) return;
  if (!CoveredSpan(rect.Y0, rect.Y1, kHeight, top, bottom)) return;
  if (texture == nullptr) {
    FillSolid(pixels, rect.Diffuse, blend, left, right, top, bottom);
    return;
  }
  Tap columns[kWidth];
  Tap rows[kHeight];
  FillRectTaps(rect, *texture, left, right, top, bottom, false, columns, rows);
  const RectRun run{pixels, *texture, columns, rows, rect.Diffuse, top, bottom};
  if (blend) {
    FillPlain<true, true, false>(run, left, right);
  } else {
    FillPlain<true, false, false>(run, left, right);
  }
}

}  // namespace device_raster
