// Parses the random file. Only plain decimal numbers are taken (digits with an optional sign,
// point and exponent): strtof alone would also accept hexadecimal, "inf" and "nan".
#include "replay/random_values.h"

#include <cstdio>
#include <cstdlib>

#include "platform/files/quoted_excerpt.h"
#include "replay/text_lines.h"

namespace {
constexpr std::string_view kSpaces = " \t\r\v\f";

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

// [+-] digits [. digits] [e [+-] digits], with digits on at least one side of the point.
bool IsDecimal(std::string_view s) {
  size_t i = 0;
  const auto digits = [&] {
    const size_t start = i;
    while (i < s.size() && IsDigit(s[i])) ++i;
    return i - start;
  };
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
  size_t mantissa = digits();
  if (i < s.size() && s[i] == '.') {
    ++i;
    mantissa += digits();
  }
  if (mantissa == 0) return false;
  if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
    ++i;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    if (digits() == 0) return false;
  }
  return i == s.size();
}
}  // namespace

std::vector<float> ParseRandomValues(std::string_view text, const std::string& name) {
  std::vector<float> values;
  TextLines lines(text, name);
  std::string_view line;
  while (lines.Next(line)) {
    size_t at = 0;
    std::string_view word;
    while (NextWord(line, at, kSpaces, word)) {
      if (!IsDecimal(word)) lines.Fail(QuoteExcerpt(word) + " is not a decimal number");
      const float value = std::strtof(std::string(word).c_str(), nullptr);
      if (!(value >= 0.0f && value < 1.0f)) {
        char shown[32];
        std::snprintf(shown, sizeof shown, "%.9g", static_cast<double>(value));
        lines.Fail(QuoteExcerpt(word) + " is " + shown + " as a 32-bit real, outside [0, 1)");
      }
      values.push_back(value);
    }
  }
  if (values.empty()) lines.Fail("no values; at least one is needed");
  return values;
}
