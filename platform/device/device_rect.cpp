// The fast path: a screen-aligned rectangle with u linear in x and v in y, which is what every
// sprite and bar of the game becomes. The filter's columns are worked out once per rectangle
// and reused by every row; rectangles that miss the screen cost a few comparisons. Where the
// machine has SSE2 the texels are filtered four channels at a time, with the same integer steps
// as the plain code, so both give the same colours; a blended row is cut down to the pixels that
// read a visible texel (from the sheet's marks) and worked two pixels at a time without tests,
// or four where the processor has AVX2 (asked once while running: the build itself assumes
// nothing beyond the baseline).
#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>

#include "platform/device/device_pixel.h"
#include "platform/device/device_raster.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__SSE2__) && defined(__GNUC__) && (defined(__x86_64__) || defined(__i386__))
#define DEVICE_RECT_WIDE 1
#include <immintrin.h>
#endif

namespace device_raster {
namespace {
constexpr int kWidth = Device::BackBufferWidth;
constexpr int kHeight = Device::BackBufferHeight;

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
  float Dudx, Dvdy;

  // Without the columns, for a caller that works them out itself (as the wide path does).
  Taps(const ScreenRect& rect, const Texture& texture)
      : Rect(rect),
        Sheet(texture),
        Dudx((rect.U1 - rect.U0) / (rect.X1 - rect.X0)),
        Dvdy((rect.V1 - rect.V0) / (rect.Y1 - rect.Y0)) {}

  Taps(const ScreenRect& rect, const Texture& texture, int left, int right, Tap* columns)
      : Taps(rect, texture) {
    const float width = static_cast<float>(texture.Width);
    for (int x = left; x < right; ++x) {
      const float u = rect.U0 + (static_cast<float>(x) + 0.5f - rect.X0) * Dudx;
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

// The sheet's marks over the texels that a run of columns reads (their pairs left to right),
// set up once for the run: each row then finds the pixels that read a visible texel.
class RunMarks {
 public:
  RunMarks(const Texture& sheet, const Tap* columns, int left, int right)
      : Columns_(columns),
        Left_(left),
        Right_(right),
        Marks_(sheet.Visible.data()),
        Words_((static_cast<size_t>(sheet.Width) + 63) / 64) {
    const auto lo = static_cast<unsigned>(columns[left].I0);
    const auto hi = static_cast<unsigned>(columns[right - 1].I1);
    W0_ = lo / 64;
    W1_ = hi / 64;
    FromLo_ = ~uint64_t{0} << (lo % 64);
    ToHi_ = ~uint64_t{0} >> (63 - hi % 64);
  }

  // The pixels from .. to - 1 of the run whose texels in sheet rows row0 and row1 include a
  // visible one (alpha not 0): transparent texels leave the back buffer as it is, so a blended
  // row needs only those. False when there are none.
  bool Span(int row0, int row1, int& from, int& to) const {
    const uint64_t* a = Marks_ + static_cast<size_t>(row0) * Words_;
    const uint64_t* b = Marks_ + static_cast<size_t>(row1) * Words_;
    int first = 0, last = 0;
    if (W0_ == W1_) {  // the usual case: a sprite within one cell of 64 texels or fewer
      const uint64_t bits = (a[W0_] | b[W0_]) & FromLo_ & ToHi_;
      if (bits == 0) return false;
      first = static_cast<int>(W0_ * 64) + std::countr_zero(bits);
      last = static_cast<int>(W0_ * 64) + 63 - std::countl_zero(bits);
    } else {
      const auto marks = [&](unsigned w) {
        uint64_t bits = a[w] | b[w];
        if (w == W0_) bits &= FromLo_;
        if (w == W1_) bits &= ToHi_;
        return bits;
      };
      unsigned w = W0_;
      uint64_t bits;
      while ((bits = marks(w)) == 0) {
        if (++w > W1_) return false;
      }
      first = static_cast<int>(w * 64) + std::countr_zero(bits);
      w = W1_;
      while ((bits = marks(w)) == 0) --w;
      last = static_cast<int>(w * 64) + 63 - std::countl_zero(bits);
    }
    from = Left_;
    to = Right_;
    while (Columns_[from].I1 < first) ++from;
    while (Columns_[to - 1].I0 > last) --to;
    return true;
  }

 private:
  const Tap* Columns_;
  int Left_, Right_;
  const uint64_t* Marks_;
  size_t Words_;
  unsigned W0_ = 0, W1_ = 0;
  uint64_t FromLo_ = 0, ToHi_ = 0;
};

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
inline __m128i Down(const uint32_t* upper, const uint32_t* lower, __m128i down0, __m128i down1) {
  const __m128i zero = _mm_setzero_si128();
  const __m128i t0 =
      _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(upper)), zero);
  const __m128i t1 =
      _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(lower)), zero);
  return _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(t0, down0), _mm_mullo_epi16(t1, down1)), 8);
}

// Blends two pixels, x and x + 1, of a trimmed row, each in one half of the vector, with no
// test for transparent or opaque texels: the blend gives back the back buffer for the one and
// the colour for the other exactly, and a branch that the sprite's shape decides costs more.
template <bool kModulate>
inline void BlendTwo(uint32_t* out, const uint32_t* row0, const uint32_t* row1, const Tap* columns,
                     const __m128i* across, int x, __m128i down0, __m128i down1, __m128i diffuse2) {
  const __m128i a = Down(row0 + columns[x].I0, row1 + columns[x].I0, down0, down1);
  const __m128i b = Down(row0 + columns[x + 1].I0, row1 + columns[x + 1].I0, down0, down1);
  const __m128i ca = _mm_mullo_epi16(a, across[x]);
  const __m128i cb = _mm_mullo_epi16(b, across[x + 1]);
  __m128i colour =
      _mm_srli_epi16(_mm_add_epi16(_mm_unpacklo_epi64(ca, cb), _mm_unpackhi_epi64(ca, cb)), 8);
  if constexpr (kModulate) colour = _mm_srli_epi16(_mm_mullo_epi16(colour, diffuse2), 8);
  __m128i alpha = _mm_shufflehi_epi16(_mm_shufflelo_epi16(colour, _MM_SHUFFLE(3, 3, 3, 3)),
                                      _MM_SHUFFLE(3, 3, 3, 3));
  alpha = _mm_add_epi16(alpha, _mm_srli_epi16(alpha, 7));
  const __m128i dst = _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(out + x)),
                                        _mm_setzero_si128());
  colour =
      _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(colour, alpha),
                                   _mm_mullo_epi16(dst, _mm_sub_epi16(_mm_set1_epi16(256), alpha))),
                     8);
  _mm_storel_epi64(reinterpret_cast<__m128i*>(out + x), _mm_packus_epi16(colour, colour));
}

// Blends pixel x of a trimmed row: BlendTwo's steps in the low half of the vector.
template <bool kModulate>
inline void BlendOne(uint32_t* out, const uint32_t* row0, const uint32_t* row1, const Tap* columns,
                     const __m128i* across, int x, __m128i down0, __m128i down1, __m128i diffuse2) {
  const __m128i c =
      _mm_mullo_epi16(Down(row0 + columns[x].I0, row1 + columns[x].I0, down0, down1), across[x]);
  __m128i colour = _mm_srli_epi16(_mm_add_epi16(c, _mm_srli_si128(c, 8)), 8);
  if constexpr (kModulate) colour = _mm_srli_epi16(_mm_mullo_epi16(colour, diffuse2), 8);
  __m128i alpha = _mm_shufflelo_epi16(colour, _MM_SHUFFLE(3, 3, 3, 3));
  alpha = _mm_add_epi16(alpha, _mm_srli_epi16(alpha, 7));
  const __m128i dst =
      _mm_unpacklo_epi8(_mm_cvtsi32_si128(static_cast<int>(out[x])), _mm_setzero_si128());
  colour =
      _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(colour, alpha),
                                   _mm_mullo_epi16(dst, _mm_sub_epi16(_mm_set1_epi16(256), alpha))),
                     8);
  out[x] = static_cast<uint32_t>(_mm_cvtsi128_si32(_mm_packus_epi16(colour, colour)));
}

// Each channel in a 16-bit lane: blue, green, red, alpha of one or two texels.
// With trim, the columns' texel pairs run left to right and the sheet has its marks: each row
// then starts at the first pixel that reads a visible texel and ends after the last.
template <bool kModulate, bool kBlend>
void FillTexturedVector(uint32_t* pixels, const ScreenRect& r, const Taps& taps, const Tap* columns,
                        int left, int right, int top, int bottom, bool trim) {
  const __m128i zero = _mm_setzero_si128();
  __m128i across[kWidth];
  FillAcross(columns, left, right, across);
  const __m128i diffuse2 = DiffuseTwice(r.Diffuse);
  const __m128i diffuse = _mm_unpacklo_epi64(diffuse2, zero);
  const __m128i full = _mm_set1_epi16(256);
  const RunMarks marks(taps.Sheet, columns, left, right);

  for (int y = top; y < bottom; ++y) {
    const Tap row = taps.Row(y);
    const uint32_t* row0 = taps.RowTexels(row.I0);
    const uint32_t* row1 = taps.RowTexels(row.I1);
    const __m128i down1 = _mm_set1_epi16(static_cast<int16_t>(row.F));
    const __m128i down0 = _mm_set1_epi16(static_cast<int16_t>(256 - row.F));
    uint32_t* out = pixels + static_cast<ptrdiff_t>(y) * kWidth;
    int from = left, to = right;
    if constexpr (kBlend) {
      if (trim && !marks.Span(row.I0, row.I1, from, to)) continue;
    }
    int x = from;
    if constexpr (kBlend) {
      if (trim) {
        // A last odd pixel goes as a pair's left half where the rectangle goes on: the pixel
        // past the span reads transparent texels only, which the blend leaves as they were.
        for (; x < to; x += 2) {
          if (x + 2 > right) {
            BlendOne<kModulate>(out, row0, row1, columns, across, x, down0, down1, diffuse2);
            break;
          }
          BlendTwo<kModulate>(out, row0, row1, columns, across, x, down0, down1, diffuse2);
        }
        continue;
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
      const __m128i t0 = _mm_unpacklo_epi8(_mm_set_epi64x(0, static_cast<long long>(upper)), zero);
      const __m128i t1 = _mm_unpacklo_epi8(_mm_set_epi64x(0, static_cast<long long>(lower)), zero);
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

#if defined(DEVICE_RECT_WIDE)
// The wide path: the same steps on 256-bit vectors, four pixels at a time, for processors
// that have them (chosen while the game runs, so the build still runs on any x86-64).

// The taps of pixels first .. end - 1 along one axis, as Taps and TapAt work them out
// (coordinate start + (i + 0.5 - origin) x step, in texels less a half), eight at a time with
// the same float steps in the same order; eight that do not all land on the sheet without
// wrapping go through TapAt itself.
[[gnu::target("avx2")]] void TapsWide(float start, float origin, float step, int size, int first,
                                      int end, Tap* taps) {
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
  for (; i < end; ++i) {
    const float at = start + (static_cast<float>(i) + 0.5f - origin) * step;
    taps[i] = TapAt(at * static_cast<float>(size) - 0.5f, size);
  }
}

// The texel pairs of columns x and x + 1 in one row, each channel in a 16-bit lane: column x
// in the low half, column x + 1 in the high half.
[[gnu::target("avx2")]] inline __m256i PairsWide(const uint32_t* row, const Tap* columns, int x) {
  const __m128i a = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(row + columns[x].I0));
  const __m128i b = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(row + columns[x + 1].I0));
  return _mm256_cvtepu8_epi16(_mm_unpacklo_epi64(a, b));
}

// Columns x and x + 1 filtered down between the two rows and weighted across: as BlendTwo's
// ca and cb, one in each half.
[[gnu::target("avx2")]] inline __m256i DownAcrossWide(const uint32_t* row0, const uint32_t* row1,
                                                      const Tap* columns, const __m128i* across,
                                                      int x, __m256i down0, __m256i down1) {
  const __m256i down =
      _mm256_srli_epi16(_mm256_add_epi16(_mm256_mullo_epi16(PairsWide(row0, columns, x), down0),
                                         _mm256_mullo_epi16(PairsWide(row1, columns, x), down1)),
                        8);
  return _mm256_mullo_epi16(down, _mm256_loadu_si256(reinterpret_cast<const __m256i*>(across + x)));
}

// Blends pixels x .. x + 3 of a trimmed row as BlendTwo does two. The vector holds them in the
// order x, x + 2 | x + 1, x + 3, and the back buffer's four pixels are brought into that order.
template <bool kModulate>
[[gnu::target("avx2")]] inline void BlendFour(uint32_t* out, const uint32_t* row0,
                                              const uint32_t* row1, const Tap* columns,
                                              const __m128i* across, int x, __m256i down0,
                                              __m256i down1, __m256i diffuse4) {
  const __m256i c01 = DownAcrossWide(row0, row1, columns, across, x, down0, down1);
  const __m256i c23 = DownAcrossWide(row0, row1, columns, across, x + 2, down0, down1);
  __m256i colour = _mm256_srli_epi16(
      _mm256_add_epi16(_mm256_unpacklo_epi64(c01, c23), _mm256_unpackhi_epi64(c01, c23)), 8);
  if constexpr (kModulate) colour = _mm256_srli_epi16(_mm256_mullo_epi16(colour, diffuse4), 8);
  __m256i alpha = _mm256_shufflehi_epi16(_mm256_shufflelo_epi16(colour, _MM_SHUFFLE(3, 3, 3, 3)),
                                         _MM_SHUFFLE(3, 3, 3, 3));
  alpha = _mm256_add_epi16(alpha, _mm256_srli_epi16(alpha, 7));
  const __m128i before = _mm_loadu_si128(reinterpret_cast<const __m128i*>(out + x));
  const __m256i dst = _mm256_cvtepu8_epi16(_mm_shuffle_epi32(before, _MM_SHUFFLE(3, 1, 2, 0)));
  colour = _mm256_srli_epi16(
      _mm256_add_epi16(_mm256_mullo_epi16(colour, alpha),
                       _mm256_mullo_epi16(dst, _mm256_sub_epi16(_mm256_set1_epi16(256), alpha))),
      8);
  const __m256i packed = _mm256_packus_epi16(colour, colour);
  _mm_storeu_si128(
      reinterpret_cast<__m128i*>(out + x),
      _mm_unpacklo_epi32(_mm256_castsi256_si128(packed), _mm256_extracti128_si256(packed, 1)));
}

// A blended run of side-by-side column pairs on a sheet with marks, trimmed row by row.
template <bool kModulate>
[[gnu::target("avx2")]] void FillBlendedWide(uint32_t* pixels, const ScreenRect& r,
                                             const Taps& taps, const Tap* columns, const Tap* rows,
                                             int left, int right, int top, int bottom) {
  __m128i across[kWidth];
  FillAcross(columns, left, right, across);
  const __m128i diffuse2 = DiffuseTwice(r.Diffuse);
  const __m256i diffuse4 = _mm256_broadcastsi128_si256(diffuse2);
  const RunMarks marks(taps.Sheet, columns, left, right);
  for (int y = top; y < bottom; ++y) {
    const Tap& row = rows[y];
    int from = left, to = right;
    if (!marks.Span(row.I0, row.I1, from, to)) continue;
    const uint32_t* row0 = taps.RowTexels(row.I0);
    const uint32_t* row1 = taps.RowTexels(row.I1);
    const __m256i down1 = _mm256_set1_epi16(static_cast<int16_t>(row.F));
    const __m256i down0 = _mm256_set1_epi16(static_cast<int16_t>(256 - row.F));
    uint32_t* out = pixels + static_cast<ptrdiff_t>(y) * kWidth;
    // A span of four pixels or fewer (most rows of a small sprite) in one step, moved left as
    // far as the rectangle needs: the pixels before the span read transparent texels only too.
    if (to - from <= 4 && right - left >= 4) {
      BlendFour<kModulate>(out, row0, row1, columns, across, std::min(from, right - 4), down0,
                           down1, diffuse4);
      continue;
    }
    int x = from;
    for (; x + 3 < to; x += 4) {
      BlendFour<kModulate>(out, row0, row1, columns, across, x, down0, down1, diffuse4);
    }
    // The last one to three pixels, in one step of four or two where the rectangle goes on
    // that far: the pixels past the span read transparent texels only, which the blend leaves
    // exactly as they were.
    if (x < to) {
      if (x + 4 <= right) {
        BlendFour<kModulate>(out, row0, row1, columns, across, x, down0, down1, diffuse4);
        continue;
      }
      const __m128i narrow0 = _mm256_castsi256_si128(down0);
      const __m128i narrow1 = _mm256_castsi256_si128(down1);
      for (; x < to; x += 2) {
        if (x + 2 > right) {
          BlendOne<kModulate>(out, row0, row1, columns, across, x, narrow0, narrow1, diffuse2);
          break;
        }
        BlendTwo<kModulate>(out, row0, row1, columns, across, x, narrow0, narrow1, diffuse2);
      }
    }
  }
}
#endif

// True when this processor has the wide path's vector units.
bool HasWideUnits() {
#if defined(DEVICE_RECT_WIDE)
  static const bool has = __builtin_cpu_supports("avx2");
  return has;
#else
  return false;
#endif
}

// The whole textured fill, once for each kind of vector units: inlined into FillTextured and,
// where the wide path is built, into FillTexturedWide, whose code may use AVX2 throughout (the
// filter's taps too: the same arithmetic in other instructions gives the same numbers).
template <bool kModulate, bool kBlend, bool kWide>
[[gnu::always_inline]] inline void FillTexturedRuns(uint32_t* pixels, const ScreenRect& r,
                                                    const Texture& texture, int left, int right,
                                                    int top, int bottom) {
  Tap columns[kWidth];
  [[maybe_unused]] Tap rows[kWide ? kHeight : 1];
  const Taps taps = kWide ? Taps(r, texture) : Taps(r, texture, left, right, columns);
#if defined(DEVICE_RECT_WIDE)
  if constexpr (kWide) {
    TapsWide(r.U0, r.X0, taps.Dudx, texture.Width, left, right, columns);
    TapsWide(r.V0, r.Y0, taps.Dvdy, texture.Height, top, bottom, rows);
  }
#endif
#if defined(__SSE2__)
  // The vector loop reads each column's texel pair in one load; a column that wraps round the
  // sheet's edge (the last column of a sprite in the sheet's last cell, say) has its pair apart.
  // So the columns go in runs: the vector loop for runs of side-by-side pairs, the plain loop
  // for the others. Each pixel depends on its own column only, so the runs can be drawn apart.
  // A run of pairs also ends where its texels stop going left to right (where a sprite's
  // columns wrap past the sheet's edge), so that each run's rows can be trimmed by the sheet's
  // marks; a mirrored run, whose texels go right to left, is drawn untrimmed.
  const size_t marks =
      (static_cast<size_t>(texture.Width) + 63) / 64 * static_cast<size_t>(texture.Height);
  const bool marked = texture.Visible.size() == marks;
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
#if defined(DEVICE_RECT_WIDE)
    if constexpr (kWide && kBlend) {
      if (pairs && trim) {
        FillBlendedWide<kModulate>(pixels, r, taps, columns, rows, from, to, top, bottom);
        from = to;
        continue;
      }
    }
#endif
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

template <bool kModulate, bool kBlend>
void FillTextured(uint32_t* pixels, const ScreenRect& r, const Texture& texture, int left,
                  int right, int top, int bottom) {
  FillTexturedRuns<kModulate, kBlend, false>(pixels, r, texture, left, right, top, bottom);
}

#if defined(DEVICE_RECT_WIDE)
template <bool kModulate>
[[gnu::target("avx2")]] void FillTexturedWide(uint32_t* pixels, const ScreenRect& r,
                                              const Texture& texture, int left, int right, int top,
                                              int bottom) {
  FillTexturedRuns<kModulate, true, true>(pixels, r, texture, left, right, top, bottom);
}
#endif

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
  return HasWideUnits();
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
#if defined(DEVICE_RECT_WIDE)
  if (blend && units == VectorUnits::Widest && HasWideUnits()) {
    if (modulate) {
      FillTexturedWide<true>(pixels, rect, *texture, left, right, top, bottom);
    } else {
      FillTexturedWide<false>(pixels, rect, *texture, left, right, top, bottom);
    }
    return;
  }
#else
  (void)units;
#endif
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
