// Number-to-text conversions of the on-screen texts, into fixed buffers.
#include "core/number_text.h"

#include <charconv>
#include <cstdio>
#include <cstring>

#include "objects/round_half_even.h"
#include "objects/single.h"
#include "platform/errors.h"

int32_t RoundToWhole(float value) {
  // A caller's sum may come wider than a float (x87): it is rounded to one first.
  value = Single(value);
  // Reals this far out are whole already, so testing the value is testing its rounding.
  if (!(value >= -2147483648.0f && value < 2147483648.0f)) {
    throw RuntimeError("Overflow (a real rounded to a 32-bit whole number)");
  }
  return RoundHalfEven(value);
}

TextLine& TextLine::AddText(std::string_view piece) {
  const size_t room = Buffer_.size() - Length_;
  const size_t n = piece.size() < room ? piece.size() : room;
  piece.copy(Buffer_.data() + Length_, n);
  Length_ += n;
  return *this;
}

TextLine& TextLine::AddInteger(int32_t value) {
  char* const first = Buffer_.data() + Length_;
  const auto result = std::to_chars(first, Buffer_.data() + Buffer_.size(), value);
  if (result.ec == std::errc{}) Length_ += static_cast<size_t>(result.ptr - first);
  return *this;
}

TextLine& TextLine::AddSingle(float value) {
  // General format with precision 7: plain digits up to 9999999, an exponent beyond, and no
  // trailing zeros or bare decimal point in either.
  char* const first = Buffer_.data() + Length_;
#if defined(_LIBCPP_VERSION)
  // The page's libc++ has no to_chars for reals; C's %.7g is the same text by definition, and the
  // page's printf rounds exactly as to_chars does.
  const size_t room = Buffer_.size() - Length_;
  char text[32];
  const int n = std::snprintf(text, sizeof text, "%.7g", static_cast<double>(value));
  if (n > 0 && static_cast<size_t>(n) <= room) {
    std::memcpy(first, text, static_cast<size_t>(n));
    Length_ += static_cast<size_t>(n);
  }
#else
  const auto result =
      std::to_chars(first, Buffer_.data() + Buffer_.size(), value, std::chars_format::general, 7);
  if (result.ec == std::errc{}) Length_ += static_cast<size_t>(result.ptr - first);
#endif
  return *this;
}
