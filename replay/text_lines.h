// Walks a file's text line by line and word by word, and frames what is wrong with a line the way
// every parser of the programs' text files tells it: "NAME:LINE: WHAT".
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "replay/file_error.h"

class TextLines {
 public:
  // name is the file as messages name it.
  TextLines(std::string_view text, std::string name) : Text_(text), Name_(std::move(name)) {}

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

  // Refuses the file at the line Next returned last (line 1 before the first): FileError
  // "NAME:LINE: WHAT". Quote what the file holds with QuoteExcerpt, never raw.
  [[noreturn]] void Fail(const std::string& what) const {
    throw FileError(Name_ + ":" + std::to_string(Number_ > 0 ? Number_ : 1) + ": " + what);
  }

 private:
  std::string_view Text_;
  std::string Name_;
  size_t Pos_ = 0;
  int64_t Number_ = 0;
};

// The next word of line from at on, words being split by any of the bytes in blanks; false when
// only blanks are left. at moves past the word.
inline bool NextWord(std::string_view line, size_t& at, std::string_view blanks,
                     std::string_view& word) {
  const size_t start = line.find_first_not_of(blanks, at);
  if (start == std::string_view::npos) {
    at = line.size();
    return false;
  }
  const size_t end = std::min(line.find_first_of(blanks, start), line.size());
  word = line.substr(start, end - start);
  at = end;
  return true;
}
