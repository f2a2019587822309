// Turning the game's numbers into on-screen text: a line built piece by piece in a fixed buffer,
// so the status display and the pick-up texts never allocate while the game runs.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

// A real rounded to the nearest whole number by RoundHalfEven (halves to the even neighbour), as
// a 32-bit integer, so never -0. A value outside the 32-bit range is an overflow, a run-time
// error.
int32_t RoundToWhole(float value);

class TextLine {
 public:
  // Appends a piece of text as it is.
  TextLine& AddText(std::string_view piece);
  // Appends plain decimal digits, with a leading minus sign when negative.
  TextLine& AddInteger(int32_t value);
  // Appends a single-precision number with up to 7 significant digits and no trailing zeros:
  // a whole number shows without a decimal point (100 as "100").
  TextLine& AddSingle(float value);

  std::string_view View() const { return {Buffer_.data(), Length_}; }

 private:
  // Longer than any line the game builds; a piece that would not fit is cut off.
  std::array<char, 128> Buffer_{};
  size_t Length_ = 0;
};
