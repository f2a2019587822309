// The page's INI reader: Debian ships inih built for the desktop only, so the page's build has
// this one in its place, reading text as inih 55 does with Debian's settings in <ini.h>
// (comments from ';' or '#' at a line's start and from ';' after a blank, continuation lines,
// "name = value" or "name: value", a byte-order mark, the first bad line's number returned).
// tests/web/ini_text_test.cpp holds it against the real inih.
#include "web/ini_text.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <string>

namespace {
constexpr size_t kMaxSection = 50;
constexpr size_t kMaxName = 50;

bool IsSpace(char c) {
  return std::isspace(static_cast<unsigned char>(c)) != 0;
}

void StripRight(std::string& s) {
  while (!s.empty() && IsSpace(s.back())) s.pop_back();
}

size_t SkipLeft(const std::string& s, size_t from) {
  while (from < s.size() && IsSpace(s[from])) ++from;
  return from;
}

// The first of chars at or after from, or an inline comment (';' after a blank); s.size() if none.
size_t FindCharsOrComment(const std::string& s, size_t from, const char* chars) {
  bool wasSpace = false;
  for (size_t i = from; i < s.size(); ++i) {
    if (chars && std::strchr(chars, s[i])) return i;
    if (wasSpace && s[i] == ';') return i;
    wasSpace = IsSpace(s[i]);
  }
  return s.size();
}

std::string Cut(const std::string& s, size_t most) {
  return s.substr(0, most - 1);
}
}  // namespace

int ParseIniText(const char* string, IniHandler handler, void* user) {
  std::string section, previousName;
  int lineNumber = 0;
  int error = 0;
  const char* at = string;
  while (*at) {
    // A line as inih reads it: at most ini_text::kMaxLine - 1 bytes, through its line feed.
    std::string line;
    while (*at && line.size() < ini_text::kMaxLine - 1) {
      const char c = *at++;
      line += c;
      if (c == '\n') break;
    }
    ++lineNumber;
    if (lineNumber == 1 && line.compare(0, 3, "\xEF\xBB\xBF") == 0) line.erase(0, 3);
    StripRight(line);
    const size_t start = SkipLeft(line, 0);
    if (start == line.size() || std::strchr(ini_text::kCommentStarts, line[start])) continue;
    if (!previousName.empty() && start > 0) {
      // An indented line continues the value before it, all of it: inih 55 looks for no
      // comment there.
      const std::string value = line.substr(start);
      if (!handler(user, section.c_str(), previousName.c_str(), value.c_str()) && !error) {
        error = lineNumber;
      }
    } else if (line[start] == '[') {
      const size_t end = FindCharsOrComment(line, start + 1, "]");
      if (end < line.size() && line[end] == ']') {
        section = Cut(line.substr(start + 1, end - start - 1), kMaxSection);
        previousName.clear();
      } else if (!error) {
        error = lineNumber;
      }
    } else {
      const size_t end = FindCharsOrComment(line, start, "=:");
      if (end < line.size() && (line[end] == '=' || line[end] == ':')) {
        std::string name = line.substr(start, end - start);
        StripRight(name);
        const size_t valueEnd = FindCharsOrComment(line, end + 1, nullptr);
        const size_t valueStart = std::min(SkipLeft(line, end + 1), valueEnd);
        std::string value = line.substr(valueStart, valueEnd - valueStart);
        StripRight(value);
        previousName = Cut(name, kMaxName);
        if (!handler(user, section.c_str(), name.c_str(), value.c_str()) && !error) {
          error = lineNumber;
        }
      } else if (!error) {
        error = lineNumber;
      }
    }
  }
  return error;
}
