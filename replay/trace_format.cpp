// Fast formatting of the trace's numbers. A fight draws about 540 objects a frame with eleven
// reals each, so snprintf alone would make a long trace take half a minute. Whole-valued reals
// (most coordinates and sizes) are written digit by digit, the game's fractions by exact integer
// arithmetic, and anything else through std::to_chars, which is defined to give what printf
// gives.
#include "replay/trace_format.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace trace_format {

namespace {
// Below 1e9 a whole number has at most nine digits, so "%.9g" prints it without an exponent.
constexpr float kPlainWholeLimit = 1e9f;

char* Unsigned(char* out, uint64_t value) {
  char digits[20];
  int n = 0;
  do {
    digits[n++] = static_cast<char>('0' + value % 10);
    value /= 10;
  } while (value != 0);
  while (n > 0) *out++ = digits[--n];
  return out;
}

// A fraction of at least 1e-4 and below 2^23, the range of the game's non-whole reals, written
// exactly as "%.9g" does: the value m / 2^k is scaled by 10^P so that nine digits stand before
// the point, rounded half to even on the exact remainder, and printed in fixed notation without
// trailing zeros. Returns nullptr outside that range.
char* Fraction(char* out, float magnitude) {
  uint32_t bits;
  std::memcpy(&bits, &magnitude, sizeof bits);
  const int exponent = static_cast<int>(bits >> 23) - 150;  // magnitude = m * 2^exponent
  const uint64_t m = (bits & 0x7FFFFFu) | 0x800000u;
  if (exponent >= 0 || exponent < -60) return nullptr;
  const unsigned k = static_cast<unsigned>(-exponent);

  // X: the decimal exponent of the leading digit. The first power at or below the value.
  static constexpr double kPowers[] = {1e-4, 1e-3, 1e-2, 1e-1, 1e0, 1e1, 1e2,
                                       1e3,  1e4,  1e5,  1e6,  1e7, 1e8};
  const double v = static_cast<double>(magnitude);
  if (v < kPowers[0] || v >= 1e8) return nullptr;
  int x = 8;
  while (v < kPowers[x + 4]) --x;

  // (m * 10^P) fits in 64 bits: m < 2^24 and P <= 12.
  static constexpr uint64_t kTen[] = {
      1,        10,        100,        1000,        10000,        100000,       1000000,
      10000000, 100000000, 1000000000, 10000000000, 100000000000, 1000000000000};
  int p = 8 - x;
  const uint64_t scaled = m * kTen[p];
  uint64_t n = scaled >> k;
  const uint64_t rest = scaled & ((uint64_t{1} << k) - 1);
  const uint64_t half = uint64_t{1} << (k - 1);
  if (rest > half || (rest == half && (n & 1) != 0)) ++n;
  if (n == kTen[9]) {  // rounded up to the next power of ten: one digit fewer after the point
    n = kTen[8];
    --p;
    ++x;
  }

  char digits[9];
  for (int i = 8; i >= 0; --i) {
    digits[i] = static_cast<char>('0' + n % 10);
    n /= 10;
  }
  int last = 8;  // the last digit that is kept: trailing zeros after the point go
  while (last > 8 - p && digits[last] == '0') --last;
  const int whole = x + 1;  // digits before the point
  if (whole <= 0) {
    *out++ = '0';
    *out++ = '.';
    for (int i = whole; i < 0; ++i) *out++ = '0';
    for (int i = 0; i <= last; ++i) *out++ = digits[i];
    return out;
  }
  for (int i = 0; i < whole; ++i) *out++ = digits[i];
  if (last >= whole) {
    *out++ = '.';
    for (int i = whole; i <= last; ++i) *out++ = digits[i];
  }
  return out;
}
}  // namespace

char* Real(char* out, float value) {
  if (!std::isfinite(value)) {
    // "inf", "-inf", "nan", "-nan" as the C library spells them.
    const int n = std::snprintf(out, kMaxNumber, "%.9g", static_cast<double>(value));
    return out + n;
  }
  const float magnitude = std::fabs(value);
  if (std::signbit(value)) *out++ = '-';  // "-0" included
  if (magnitude < kPlainWholeLimit && magnitude == std::trunc(magnitude)) {
    return Unsigned(out, static_cast<uint64_t>(magnitude));
  }
  if (char* end = Fraction(out, magnitude)) return end;
#if defined(_LIBCPP_VERSION)
  // The page's libc++ has no to_chars for reals; %.9g is the same text by definition.
  return out + std::snprintf(out, kMaxNumber, "%.9g", static_cast<double>(magnitude));
#else
  return std::to_chars(out, out + kMaxNumber, static_cast<double>(magnitude),
                       std::chars_format::general, 9)
      .ptr;
#endif
}

char* Colour(char* out, uint32_t colour) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  for (int shift = 28; shift >= 0; shift -= 4) *out++ = kHex[(colour >> shift) & 0xF];
  return out;
}

char* Whole(char* out, int64_t value) {
  if (value < 0) {
    *out++ = '-';
    return Unsigned(out, 0 - static_cast<uint64_t>(value));
  }
  return Unsigned(out, static_cast<uint64_t>(value));
}

char* Text(char* out, std::string_view text) {
  for (const char c : text) {
    switch (c) {
      case '\r':
        *out++ = '\\';
        *out++ = 'r';
        break;
      case '\n':
        *out++ = '\\';
        *out++ = 'n';
        break;
      case '\\':
        *out++ = '\\';
        *out++ = '\\';
        break;
      default:
        *out++ = c;
    }
  }
  return out;
}

}  // namespace trace_format
