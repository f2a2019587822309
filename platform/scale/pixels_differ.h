// PixelsDiffer: whether two runs of pixels differ, as fast as each machine allows. The C
// library's memcmp where it is fast (the desktop's compares with the widest vectors the processor
// has); on the page, whose C library compares a word at a time, a loop over the compiler's own
// vector type, several times faster there. The vector form is callable on its own, so the tests
// run it on the desktop too. Plain C++, no SDL.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace pixels_differ {
// Four pixels in one vector register.
using FourPixels = uint32_t __attribute__((vector_size(16)));

inline FourPixels Apart(const uint32_t* a, const uint32_t* b) {
  FourPixels x, y;
  std::memcpy(&x, a, sizeof x);
  std::memcpy(&y, b, sizeof y);
  return x ^ y;
}

inline bool AnyBits(FourPixels v) {
  uint64_t halves[2];
  std::memcpy(halves, &v, sizeof halves);
  return (halves[0] | halves[1]) != 0;
}
}  // namespace pixels_differ

// Sixteen pixels a turn, then eight, then one by one.
inline bool PixelsDifferByVectors(const uint32_t* a, const uint32_t* b, size_t count) {
  using pixels_differ::AnyBits;
  using pixels_differ::Apart;
  size_t i = 0;
  for (; i + 16 <= count; i += 16) {
    if (AnyBits((Apart(a + i, b + i) | Apart(a + i + 4, b + i + 4)) |
                (Apart(a + i + 8, b + i + 8) | Apart(a + i + 12, b + i + 12)))) {
      return true;
    }
  }
  for (; i + 8 <= count; i += 8) {
    if (AnyBits(Apart(a + i, b + i) | Apart(a + i + 4, b + i + 4))) return true;
  }
  for (; i < count; ++i) {
    if (a[i] != b[i]) return true;
  }
  return false;
}

inline bool PixelsDiffer(const uint32_t* a, const uint32_t* b, size_t count) {
#ifdef __EMSCRIPTEN__
  return PixelsDifferByVectors(a, b, count);
#else
  return std::memcmp(a, b, count * sizeof(uint32_t)) != 0;
#endif
}
