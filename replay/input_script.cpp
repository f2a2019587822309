// Parses the input script. A line is split on spaces and tabs; each of its five fields must be
// a whole number (an optional sign and decimal digits), the motions within 32 bits and the
// button and Escape states 0 or 1.
#include "replay/input_script.h"

#include <charconv>
#include <cstdint>
#include <limits>

#include "platform/files/quoted_excerpt.h"
#include "replay/text_lines.h"

namespace {
constexpr const char* kFieldNames[5] = {"dx", "dy", "b0", "b1", "esc"};

constexpr std::string_view kBlanks = " \t";

// The line's fields as split on spaces and tabs; more than five are counted but not kept.
int SplitFields(std::string_view line, std::string_view (&fields)[5]) {
  int count = 0;
  size_t at = 0;
  std::string_view field;
  while (NextWord(line, at, kBlanks, field)) {
    if (count < 5) fields[count] = field;
    ++count;
  }
  return count;
}

enum class Whole { Ok, NotWhole, TooLarge };

// A whole number: an optional sign, then decimal digits only.
Whole ParseWhole(std::string_view field, int64_t& value) {
  const size_t start = !field.empty() && (field.front() == '+' || field.front() == '-') ? 1 : 0;
  if (start == field.size()) return Whole::NotWhole;
  for (size_t i = start; i < field.size(); ++i) {
    if (field[i] < '0' || field[i] > '9') return Whole::NotWhole;
  }
  if (field.front() == '+') field.remove_prefix(1);
  const auto [end, error] = std::from_chars(field.data(), field.data() + field.size(), value);
  return error == std::errc() && end == field.data() + field.size() ? Whole::Ok : Whole::TooLarge;
}

// "dx \"12x\" is not a whole number": a field's name, its text in quotes, what is wrong.
std::string FieldMessage(int f, std::string_view field, std::string_view what) {
  return std::string(kFieldNames[f]) + " " + QuoteExcerpt(field) + " " + std::string(what);
}
}  // namespace

std::vector<FrameInput> ParseInputScript(std::string_view text, const std::string& name) {
  std::vector<FrameInput> script;
  TextLines lines(text, name);
  std::string_view line;
  while (lines.Next(line)) {
    std::string_view fields[5];
    const int count = SplitFields(line, fields);
    if (count == 0 || fields[0].front() == '#') continue;

    int64_t values[5] = {};
    for (int f = 0; f < count && f < 5; ++f) {
      const Whole parsed = ParseWhole(fields[f], values[f]);
      if (parsed == Whole::NotWhole) {
        lines.Fail(FieldMessage(f, fields[f], "is not a whole number"));
      }
      if (parsed == Whole::TooLarge) values[f] = std::numeric_limits<int64_t>::max();
    }
    if (count != 5) {
      lines.Fail("expected 5 whole numbers (dx dy b0 b1 esc), found " + std::to_string(count));
    }
    for (int f = 0; f < 2; ++f) {
      if (values[f] < std::numeric_limits<int32_t>::min() ||
          values[f] > std::numeric_limits<int32_t>::max()) {
        lines.Fail(FieldMessage(f, fields[f], "is outside 32 bits"));
      }
    }
    for (int f = 2; f < 5; ++f) {
      if (values[f] != 0 && values[f] != 1) {
        lines.Fail(FieldMessage(f, fields[f], "is neither 0 nor 1"));
      }
    }
    script.push_back({static_cast<int32_t>(values[0]), static_cast<int32_t>(values[1]),
                      values[2] == 1, values[3] == 1, values[4] == 1});
  }
  return script;
}
