// Parses the random file. Only plain decimal numbers are taken (digits with an optional sign,
// point and exponent): strtof alone would also accept hexadecimal, "inf" and "nan".
#include "tools/sim/random_values.h"

#include <cstdio>
#include <cstdlib>

#include "replay/text_lines.h"
#include "tools/sim/sim_errors.h"

namespace {
// Splits the text into lines and each line into words at white space, checks each word's spelling
// and then its value, and collects the floats in reading order. The first bad word ends the parse
// with a FileError giving the name and line.
bool IsSpace(char c) {
  return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f';
}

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
  // Digits on both sides of the point add up, so "5." and ".5" pass but "." alone does not.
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
  // Leftover characters refuse the word: "0x1F" stops at the x.
  return i == s.size();
}
}  // namespace

std::vector<float> ParseRandomValues(std::string_view text, const std::string& name) {
  std::vector<float> values;
  TextLines lines(text);
  std::string_view line;
  while (lines.Next(line)) {
    const std::string where = name + ":" + std::to_string(lines.Number()) + ": ";
    size_t i = 0;
    while (i < line.size()) {
      while (i < line.size() && IsSpace(line[i])) ++i;
      if (i == line.size()) break;
      const size_t start = i;
      while (i < line.size() && !IsSpace(line[i])) ++i;
      // An owned copy, because strtof needs a terminating null that a string_view does not
      // promise.
      const std::string number(line.substr(start, i - start));
      if (!IsDecimal(number)) throw FileError(where + "\"" + number + "\" is not a decimal number");
      const float value = std::strtof(number.c_str(), nullptr);
      // The range is tested after rounding to float: 0.99999999 becomes 1 and is refused, while
      // "-0" passes.
      if (!(value >= 0.0f && value < 1.0f)) {
        char shown[32];
        std::snprintf(shown, sizeof shown, "%.9g", static_cast<double>(value));
        throw FileError(where + "\"" + number + "\" is " + shown +
                        " as a 32-bit real, outside [0, 1)");
      }
      values.push_back(value);
    }
  }
  if (values.empty()) {
    throw FileError(name + ":" + std::to_string(lines.Number() > 0 ? lines.Number() : 1) +
                    ": no values; at least one is needed");
  }
  return values;
}
