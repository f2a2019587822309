// The recording line, read strictly: the seed in plain decimal, nothing before or after it.
#include "replay/recording.h"

#include <charconv>
#include <cstdio>

#include "replay/input_script.h"
#include "replay/text_lines.h"

namespace {
// Exactly one space on each side: a second space before the number is refused as a non-digit.
constexpr std::string_view kSeedWord = " seed ";

// N when line is the recording line for N, digits without a sign or leading zeros.
std::optional<uint32_t> SeedOfLine(std::string_view line) {
  if (line.substr(0, kRecordingMark.size()) != kRecordingMark) return std::nullopt;
  line.remove_prefix(kRecordingMark.size());
  if (line.substr(0, kSeedWord.size()) != kSeedWord) return std::nullopt;
  line.remove_prefix(kSeedWord.size());
  // "0" is taken but "007" is not, so each seed has one spelling, the one RecordingLine writes.
  if (line.empty() || (line.size() > 1 && line.front() == '0')) return std::nullopt;
  for (const char c : line) {
    if (c < '0' || c > '9') return std::nullopt;
  }
  uint32_t seed = 0;
  const auto [end, error] = std::from_chars(line.data(), line.data() + line.size(), seed);
  // Catches what the digit check lets through: 4294967296 is all digits but does not fit in 32
  // bits.
  if (error != std::errc() || end != line.data() + line.size()) return std::nullopt;
  return seed;
}
}  // namespace

std::string RecordingLine(uint32_t seed) {
  return std::string(kRecordingMark) + std::string(kSeedWord) + std::to_string(seed) + "\n";
}

// Returns the length without the closing NUL. The longest line has two motions of 11 characters,
// three digits, four spaces and a line break, 30 in all, so kFrameLineBytes must be at least 31.
size_t FrameLine(const FrameInput& input, char (&out)[kFrameLineBytes]) {
  const int n = std::snprintf(out, sizeof out, "%d %d %d %d %d\n", static_cast<int>(input.dx),
                              static_cast<int>(input.dy), input.b0 ? 1 : 0, input.b1 ? 1 : 0,
                              input.esc ? 1 : 0);
  return n > 0 ? static_cast<size_t>(n) : 0;
}

Recording ParseRecording(std::string_view text, const std::string& name) {
  Recording recording;
  TextLines lines(text, name);
  std::string_view first;
  // Text without the mark is taken as a plain input script, and Seed stays empty.
  if (lines.Next(first) && first.substr(0, kRecordingMark.size()) == kRecordingMark) {
    recording.Seed = SeedOfLine(first);
    if (!recording.Seed) {
      lines.Fail("a recording's first line is \"" + std::string(kRecordingMark) +
                 " seed N\", N from 0 to 4294967295");
    }
  }
  // The whole text is parsed again, first line included, which works only while kRecordingMark
  // begins with "#" and is skipped as a comment.
  recording.Frames = ParseInputScript(text, name);
  return recording;
}

namespace {
// Where the extension of path's file name starts (its size when it has none).
size_t ExtensionStart(const std::string& path) {
  const size_t nameStart = path.rfind('/') == std::string::npos ? 0 : path.rfind('/') + 1;
  const size_t dot = path.rfind('.');
  // A dot in a folder's name or at the start of the file name begins no extension: "runs.d/game"
  // and ".game" have none.
  return dot == std::string::npos || dot <= nameStart ? path.size() : dot;
}
}  // namespace

// For n = 3, "runs/game.txt" becomes "runs/game-3.txt"; without an extension the number goes at
// the end.
std::string GameFileName(const std::string& path, int n) {
  if (n <= 1) return path;
  const size_t dot = ExtensionStart(path);
  return path.substr(0, dot) + "-" + std::to_string(n) + path.substr(dot);
}

// Undoes GameFileName: "game-12.txt" gives 12, while "game-1.txt" and "game-02.txt" give nothing,
// as GameFileName adds no such endings.
std::optional<int> GameNumberInName(const std::string& name) {
  const size_t dot = ExtensionStart(name);
  const size_t dash = name.rfind('-', dot);
  // At least one digit makes front() below valid, and at most nine always fit an int.
  if (dash == std::string::npos || dash + 1 >= dot || dot - dash - 1 > 9) return std::nullopt;
  const std::string_view digits(name.data() + dash + 1, dot - dash - 1);
  if (digits.front() == '0' || name.find('/', dash) != std::string::npos) return std::nullopt;
  int n = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), n);
  if (error != std::errc() || end != digits.data() + digits.size() || n < 2) return std::nullopt;
  return n;
}
