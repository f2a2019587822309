// Walks a file's text line by line with 1-based line numbers, for the parsers' messages.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

class TextLines {
 public:
  explicit TextLines(std::string_view text) : Text_(text) {}

  // The next line without its line feed (and without one final carriage return); false at the
  // end. A final line without a line feed still counts.
  bool Next(std::string_view& line) {
    if (Pos_ >= Text_.size()) return false;
    const size_t end = Text_.find('\n', Pos_);
    const size_t stop = end == std::string_view::npos ? Text_.size() : end;
    line = Text_.substr(Pos_, stop - Pos_);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    Pos_ = end == std::string_view::npos ? Text_.size() : end + 1;
    ++Number_;
    return true;
  }
  // Of the line Next returned last; 64 bits, as a script may have more than 2^31 lines.
  int64_t Number() const { return Number_; }

 private:
  std::string_view Text_;
  size_t Pos_ = 0;
  int64_t Number_ = 0;
};
