// The fast path: a screen-aligned rectangle with u linear in x and v in y, which is what every
// sprite and bar of the game becomes. The filter's columns are worked out once per rectangle
// and reused by every row; rectangles that miss the screen cost a few comparisons. Where the
// machine has SSE2 the texels are filtered four channels at a time, with the same integer steps
// as the plain code, so both give the same colours; a blended row is cut down to the pixels that
// read a visible texel (from the sheet's marks) and worked two pixels at a time without tests.
#include <bit>
#include <cmath>
#include <cstring>

#include "platform/device/device_pixel.h"
#include "platform/device/device_raster.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace device_raster {
namespace {
constexpr int kWidth = Device::BackBufferWidth;
constexpr int kHeight = Device::BackBufferHeight;

// The pixels whose centres lie in [from, to): first .. end - 1, clamped to 0 .. limit.
// Returns false when none are on screen (or the bounds are not numbers).
bool CoveredSpan(float from, float to, int limit, int& first, int& end) {
  const float a = std::fmax(std::ceil(from - 0.5f), 0.0f);
  const float b = std::fmin(std::ceil(to - 0.5f), static_cast<float>(limit));
  if (!(a < b)) return false;
  first = static_cast<int>(a);
  end = static_cast<int>(b);
  return true;
}

// The two texels a sample at texel coordinate t falls between, and the weight of the second.
struct Tap {
  int I0, I1;
  uint32_t F;
};

Tap TapAt(float t, int size) {
  // Beyond this the coordinate has no fractional bits left; any texel will do.
  if (!(std::fabs(t) < 1.0e15f)) return {0, size > 1 ? 1 : 0, 0};
  const float whole = std::floor(t);
  const int i0 = device_pixel::Wrap(static_cast<int64_t>(whole), size);
  const int i1 = i0 + 1 == size ? 0 : i0 + 1;
  uint32_t f = static_cast<uint32_t>((t - whole) * 256.0f);
  if (f > 255) f = 255;
  return {i0, i1, f};
}

// The filter taps of every covered column and of one row. Texel centres lie at
// (i + 0.5) / size, hence the half texel taken off.
struct Taps {
  const ScreenRect& Rect;
  const Texture& Sheet;
  float Dvdy;

  Taps(const ScreenRect& rect, const Texture& texture, int left, int right, Tap* columns)
      : Rect(rect), Sheet(texture), Dvdy((rect.V1 - rect.V0) / (rect.Y1 - rect.Y0)) {
    const float dudx = (rect.U1 - rect.U0) / (rect.X1 - rect.X0);
    const float width = static_cast<float>(texture.Width);
    for (int x = left; x < right; ++x) {
      const float u = rect.U0 + (static_cast<float>(x) + 0.5f - rect.X0) * dudx;
      columns[x] = TapAt(u * width - 0.5f, texture.Width);
    }
  }

  Tap Row(int y) const {
    const float v = Rect.V0 + (static_cast<float>(y) + 0.5f - Rect.Y0) * Dvdy;
    return TapAt(v * static_cast<float>(Sheet.Height) - 0.5f, Sheet.Height);
  }
  const uint32_t* RowTexels(int i) const {
    return Sheet.Texels.data() + static_cast<ptrdiff_t>(i) * Sheet.Width;
  }
};

// The first and last texel of lo .. hi that is visible (alpha not 0) in either of two rows of
// the sheet, from its marks; false when all are transparent.
inline bool VisibleTexels(const Texture& sheet, int row0, int row1, int lo, int hi, int& first,
                          int& last) {
  const size_t words = (static_cast<size_t>(sheet.Width) + 63) / 64;
  const uint64_t* a = sheet.Visible.data() + static_cast<size_t>(row0) * words;
  const uint64_t* b = sheet.Visible.data() + static_cast<size_t>(row1) * words;
  const int w0 = lo / 64, w1 = hi / 64;
  const uint64_t fromLo = ~uint64_t{0} << (lo % 64), toHi = ~uint64_t{0} >> (63 - hi % 64);
  if (w0 == w1) {  // the usual case: a sprite within one cell of 64 texels or fewer
    const uint64_t bits = (a[w0] | b[w0]) & fromLo & toHi;
    if (bits == 0) return false;
    first = w0 * 64 + std::countr_zero(bits);
    last = w0 * 64 + 63 - std::countl_zero(bits);
    return true;
  }
  const auto marks = [&](int w) {
    uint64_t bits = a[w] | b[w];
    if (w == w0) bits &= fromLo;
    if (w == w1) bits &= toHi;
    return bits;
  };
  int w = w0;
  uint64_t bits;
  while ((bits = marks(w)) == 0) {
    if (++w > w1) return false;
  }
  first = w * 64 + std::countr_zero(bits);
  w = w1;
  while ((bits = marks(w)) == 0) --w;
  last = w * 64 + 63 - std::countl_zero(bits);
  return true;
}

template <bool kModulate, bool kBlend, bool kPassOver = true>
void FillTexturedPlain(uint32_t* pixels, const ScreenRect& r, const Taps& taps, const Tap* columns,
                       int left, int right, int top, int bottom) {
  for (int y = top; y < bottom; ++y) {
    const Tap row = taps.Row(y);
    const uint32_t* row0 = taps.RowTexels(row.I0);
    const uint32_t* row1 = taps.RowTexels(row.I1);
    uint32_t* out = pixels + static_cast<ptrdiff_t>(y) * kWidth;
    for (int x = left; x < right; ++x) {
      const Tap& c = columns[x];
      // Four transparent texels filter to transparent black: most of a sprite's margin.
      if constexpr (kBlend && kPassOver) {
        if (((row0[c.I0] | row0[c.I1] | row1[c.I0] | row1[c.I1]) >> 24) == 0) continue;
      }
      uint32_t colour = device_pixel::Filter(row0, row1, c.I0, c.I1, c.F, row.F);
      if constexpr (kModulate) colour = device_pixel::Modulate(colour, r.Diffuse);
      if constexpr (kBlend) colour = device_pixel::Blend(colour, out[x]);
      out[x] = colour;
    }
  }
}

#if defined(__SSE2__)
// The two texels of a column pair filtered down between the two rows: each channel of each
// texel in a 16-bit lane, left texel low.
inline __m128i Down(const uint32_t* upper, const uint32_t* lower, __m128i down0, __m128i down1,
                    __m128i zero) {
  const __m128i t0 =
      _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(upper)), zero);
  const __m128i t1 =
      _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(lower)), zero);
  return _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(t0, down0), _mm_mullo_epi16(t1, down1)), 8);
}

// Each channel in a 16-bit lane: blue, green, red, alpha of one or two texels.
// With trim, the columns' texel pairs run left to right and the sheet has its marks: each row
// then starts at the first pixel that reads a visible texel and ends after the last.
template <bool kModulate, bool kBlend>
void FillTexturedVector(uint32_t* pixels, const ScreenRect& r, const Taps& taps, const Tap* columns,
                        int left, int right, int top, int bottom, bool trim) {
  const __m128i zero = _mm_setzero_si128();
  // Across-weights of each column: 256 - f for the left texel's lanes, f for the right's.
  __m128i across[kWidth];
  for (int x = left; x < right; ++x) {
    const auto f = static_cast<int16_t>(columns[x].F);
    const auto g = static_cast<int16_t>(256 - columns[x].F);
    across[x] = _mm_set_epi16(f, f, f, f, g, g, g, g);
  }
  const auto channel = [&](int shift) {
    return static_cast<int16_t>(((r.Diffuse >> shift) & 0xFF) + 1);
  };
  // Diffuse + 1 per colour channel; alpha passes at 256.
  const __m128i diffuse = _mm_set_epi16(0, 0, 0, 0, 256, channel(16), channel(8), channel(0));
  const __m128i diffuse2 = _mm_set_epi16(256, channel(16), channel(8), channel(0), 256, channel(16),
                                         channel(8), channel(0));
  const __m128i full = _mm_set1_epi16(256);

  for (int y = top; y < bottom; ++y) {
    const Tap row = taps.Row(y);
    const uint32_t* row0 = taps.RowTexels(row.I0);
    const uint32_t* row1 = taps.RowTexels(row.I1);
    const __m128i down1 = _mm_set1_epi16(static_cast<int16_t>(row.F));
    const __m128i down0 = _mm_set1_epi16(static_cast<int16_t>(256 - row.F));
    uint32_t* out = pixels + static_cast<ptrdiff_t>(y) * kWidth;
    int from = left, to = right;
    if constexpr (kBlend) {
      // Transparent texels leave the back buffer as it is, so a blended row needs only the
      // pixels from the first visible texel to the last.
      int first = 0, last = 0;
      if (trim) {
        if (!VisibleTexels(taps.Sheet, row.I0, row.I1, columns[left].I0, columns[right - 1].I1,
                           first, last)) {
          continue;
        }
        while (columns[from].I1 < first) ++from;
        while (columns[to - 1].I0 > last) --to;
      }
    }
    int x = from;
    if constexpr (kBlend) {
      // Two pixels at a time, each in one half of the vector, with no test for transparent
      // or opaque texels: the blend gives back the back buffer for the one and the colour for
      // the other exactly, and a branch that the sprite's shape decides costs more than that.
      if (trim) {
        for (; x + 1 < to; x += 2) {
          const __m128i a = Down(row0 + columns[x].I0, row1 + columns[x].I0, down0, down1, zero);
          const __m128i b =
              Down(row0 + columns[x + 1].I0, row1 + columns[x + 1].I0, down0, down1, zero);
          const __m128i ca = _mm_mullo_epi16(a, across[x]);
          const __m128i cb = _mm_mullo_epi16(b, across[x + 1]);
          __m128i colour = _mm_srli_epi16(
              _mm_add_epi16(_mm_unpacklo_epi64(ca, cb), _mm_unpackhi_epi64(ca, cb)), 8);
          if constexpr (kModulate) colour = _mm_srli_epi16(_mm_mullo_epi16(colour, diffuse2), 8);
          __m128i alpha = _mm_shufflehi_epi16(_mm_shufflelo_epi16(colour, _MM_SHUFFLE(3, 3, 3, 3)),
                                              _MM_SHUFFLE(3, 3, 3, 3));
          alpha = _mm_add_epi16(alpha, _mm_srli_epi16(alpha, 7));
          const __m128i dst =
              _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(out + x)), zero);
          colour = _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(colour, alpha),
                                                _mm_mullo_epi16(dst, _mm_sub_epi16(full, alpha))),
                                  8);
          _mm_storel_epi64(reinterpret_cast<__m128i*>(out + x), _mm_packus_epi16(colour, colour));
        }
      }
    }
    for (; x < to; ++x) {
      // The column's two texels sit side by side in both rows (checked by the caller).
      uint64_t upper, lower;
      std::memcpy(&upper, row0 + columns[x].I0, sizeof upper);
      std::memcpy(&lower, row1 + columns[x].I0, sizeof lower);
      if constexpr (kBlend) {
        if (!trim && ((upper | lower) & 0xFF000000FF000000ull) == 0) continue;
      }
      const __m128i t0 = _mm_unpacklo_epi8(_mm_cvtsi64_si128(static_cast<long long>(upper)), zero);
      const __m128i t1 = _mm_unpacklo_epi8(_mm_cvtsi64_si128(static_cast<long long>(lower)), zero);
      const __m128i down =
          _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(t0, down0), _mm_mullo_epi16(t1, down1)), 8);
      __m128i colour = _mm_mullo_epi16(down, across[x]);
      colour = _mm_srli_epi16(_mm_add_epi16(colour, _mm_srli_si128(colour, 8)), 8);
      if constexpr (kModulate) colour = _mm_srli_epi16(_mm_mullo_epi16(colour, diffuse), 8);
      if constexpr (kBlend) {
        __m128i alpha = _mm_shufflelo_epi16(colour, _MM_SHUFFLE(3, 3, 3, 3));
        alpha = _mm_add_epi16(alpha, _mm_srli_epi16(alpha, 7));
        const __m128i dst = _mm_unpacklo_epi8(_mm_cvtsi32_si128(static_cast<int>(out[x])), zero);
        colour = _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(colour, alpha),
                                              _mm_mullo_epi16(dst, _mm_sub_epi16(full, alpha))),
                                8);
      }
      out[x] = static_cast<uint32_t>(_mm_cvtsi128_si32(_mm_packus_epi16(colour, colour)));
    }
  }
}
#endif

template <bool kModulate, bool kBlend>
void FillTextured(uint32_t* pixels, const ScreenRect& r, const Texture& texture, int left,
                  int right, int top, int bottom) {
  Tap columns[kWidth];
  const Taps taps(r, texture, left, right, columns);
#if defined(__SSE2__)
  // The vector loop reads each column's texel pair in one load; a column that wraps round the
  // sheet's edge (the last column of a sprite in the sheet's last cell, say) has its pair apart.
  // So the columns go in runs: the vector loop for runs of side-by-side pairs, the plain loop
  // for the others. Each pixel depends on its own column only, so the runs can be drawn apart.
  bool ascending = true;
  for (int x = left + 1; x < right; ++x) {
    ascending = ascending && columns[x].I0 >= columns[x - 1].I0;
  }
  const size_t marks =
      (static_cast<size_t>(texture.Width) + 63) / 64 * static_cast<size_t>(texture.Height);
  const bool trim = ascending && texture.Visible.size() == marks;
  const auto paired = [&](int x) { return columns[x].I1 == columns[x].I0 + 1; };
  for (int from = left; from < right;) {
    const bool pairs = paired(from);
    int to = from + 1;
    while (to < right && paired(to) == pairs) ++to;
    if (pairs) {
      FillTexturedVector<kModulate, kBlend>(pixels, r, taps, columns, from, to, top, bottom, trim);
    } else {
      FillTexturedPlain<kModulate, kBlend>(pixels, r, taps, columns, from, to, top, bottom);
    }
    from = to;
  }
  return;
#endif
  FillTexturedPlain<kModulate, kBlend>(pixels, r, taps, columns, left, right, top, bottom);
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

void FillRect(uint32_t* pixels, const ScreenRect& rect, const Texture* texture, bool blend) {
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
      FillTextured<true, true>(pixels, rect, *texture, left, right, top, bottom);
    } else {
      FillTextured<true, false>(pixels, rect, *texture, left, right, top, bottom);
    }
  } else if (blend) {
    FillTextured<false, true>(pixels, rect, *texture, left, right, top, bottom);
  } else {
    FillTextured<false, false>(pixels, rect, *texture, left, right, top, bottom);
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
  const Taps taps(rect, *texture, left, right, columns);
  if (blend) {
    FillTexturedPlain<true, true, false>(pixels, rect, taps, columns, left, right, top, bottom);
  } else {
    FillTexturedPlain<true, false, false>(pixels, rect, taps, columns, left, right, top, bottom);
  }
}

}  // namespace device_raster
