// The number and text formats of the trace: reals as C's "%.9g" of their 32-bit value, colours
// as eight upper-case hexadecimal digits, whole numbers in plain decimal, and texts with carriage
// returns, line feeds and backslashes escaped. Each writes into a caller's buffer and returns the
// end of what it wrote, so the trace writer can fill its large buffer without copies.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace trace_format {

// The most characters one real, colour or whole number can take.
constexpr size_t kMaxNumber = 32;

// printf("%.9g", (double)value), byte for byte; out must have room for kMaxNumber characters.
char* Real(char* out, float value);
// printf("%08X", colour).
char* Colour(char* out, uint32_t colour);
// printf("%lld", value).
char* Whole(char* out, int64_t value);
// The text with "\r", "\n" and "\\" for a carriage return, line feed and backslash; out must
// have room for twice the text's length.
char* Text(char* out, std::string_view text);

}  // namespace trace_format
