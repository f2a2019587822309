// What every path of the rectangle fill shares: the filter's taps along each axis, and the
// sheet's marks of its visible texels over a run of columns.
#pragma once

#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>

#include "platform/device/device.h"
#include "platform/device/device_pixel.h"

namespace device_raster::rect {

constexpr int kWidth = Device::BackBufferWidth;
constexpr int kHeight = Device::BackBufferHeight;

// The two texels a sample at texel coordinate t falls between, and the weight of the second.
struct Tap {
  int I0, I1;
  uint32_t F;
};

inline Tap TapAt(float t, int size) {
  // Beyond this the coordinate has no fractional bits left; any texel will do.
  if (!(std::fabs(t) < 1.0e15f)) return {0, size > 1 ? 1 : 0, 0};
  const float whole = std::floor(t);
  const int i0 = device_pixel::Wrap(static_cast<int64_t>(whole), size);
  const int i1 = i0 + 1 == size ? 0 : i0 + 1;
  uint32_t f = static_cast<uint32_t>((t - whole) * 256.0f);
  if (f > 255) f = 255;
  return {i0, i1, f};
}

// The taps of pixels first .. end - 1 along one axis of a rectangle whose texture coordinate
// is start at screen coordinate origin and grows by step a pixel, on a sheet size texels
// across. Texel centres lie at (i + 0.5) / size, hence the half texel taken off.
inline void FillTaps(float start, float origin, float step, int size, int first, int end,
                     Tap* taps) {
  for (int i = first; i < end; ++i) {
    const float at = start + (static_cast<float>(i) + 0.5f - origin) * step;
    taps[i] = TapAt(at * static_cast<float>(size) - 0.5f, size);
  }
}

// Row i of the sheet's texels.
inline const uint32_t* SheetRow(const Texture& sheet, int i) {
  return sheet.Texels.data() + static_cast<ptrdiff_t>(i) * sheet.Width;
}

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

// One rectangle's fill as its paths see it: the covered pixels, the taps of each covered
// column and row, the sheet and the diffuse colour.
struct RectRun {
  uint32_t* Pixels;
  const Texture& Sheet;
  const Tap* Columns;
  const Tap* Rows;
  uint32_t Diffuse;
  int Top, Bottom;
};

}  // namespace device_raster::rect
