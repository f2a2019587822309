// The token file, read line by line; a damaged line is skipped, never fatal.
#include "board/client/token_file.h"

#include <sys/stat.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <vector>

namespace {
// Looks up and replaces tokens by reading the whole file each time. Both lookup and update go
// through the same line reader, which yields nothing for a file that cannot be opened, so a first
// token needs no special case.
struct Line {
  std::string Board, Key, Token;
};

std::vector<Line> ReadLines(const std::string& file) {
  std::vector<Line> lines;
  std::ifstream in(file);
  std::string text;
  while (std::getline(in, text)) {
    const size_t a = text.find('\t');
    // Without a first tab, b is npos too, and the line is skipped.
    const size_t b = a == std::string::npos ? a : text.find('\t', a + 1);
    if (b == std::string::npos) continue;
    // For "B<TAB>k<TAB>t", a is 1 and b is 3; any later tab stays in the token.
    lines.push_back({text.substr(0, a), text.substr(a + 1, b - a - 1), text.substr(b + 1)});
  }
  return lines;
}
}  // namespace

std::optional<std::string> FindToken(const std::string& file, const std::string& board,
                                     const std::string& nameKey) {
  for (const Line& line : ReadLines(file)) {
    if (line.Board == board && line.Key == nameKey) return line.Token;
  }
  return std::nullopt;
}

// Leaves one line for this board and key, at the end; lines the reader skipped are not carried
// over.
void KeepToken(const std::string& file, const std::string& board, const std::string& nameKey,
               const std::string& token) {
  std::ostringstream text;
  for (const Line& line : ReadLines(file)) {
    if (line.Board != board || line.Key != nameKey) {
      text << line.Board << '\t' << line.Key << '\t' << line.Token << '\n';
    }
  }
  text << board << '\t' << nameKey << '\t' << token << '\n';
  const std::string temporary = file + ".new";
  {
    const mode_t old = umask(077);  // a token is a secret: the owner's alone
    std::ofstream out(temporary, std::ios::trunc);
    umask(old);
    out << text.str();
    out.flush();
    if (!out) throw std::runtime_error(temporary + ": cannot write the token");
  }
  // The scope above has closed the stream, so the renamed file is complete.
  if (std::rename(temporary.c_str(), file.c_str()) != 0) {
    throw std::runtime_error(file + ": cannot keep the token");
  }
}
