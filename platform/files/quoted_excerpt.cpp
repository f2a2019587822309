// Quoting input in messages: printable ASCII only, and short.
#include "platform/files/quoted_excerpt.h"

#include <algorithm>

namespace {
bool Printable(char c) {
  // A byte of 0x80 or more fails whether char is signed (negative, so below ' ') or unsigned
  // (above '~').
  return c >= ' ' && c <= '~';
}

std::string Shown(std::string_view text) {
  std::string shown;
  shown.reserve(text.size());
  for (const char c : text) shown += Printable(c) ? c : '?';
  return shown;
}
}  // namespace

std::string QuoteExcerpt(std::string_view text, char quote) {
  std::string quoted = quote + Shown(text.substr(0, kQuotedCharacters));
  if (text.size() > kQuotedCharacters) quoted += "...";
  return quoted + quote;
}

std::string QuoteFileName(std::string_view path) {
  const bool plain = std::all_of(path.begin(), path.end(), Printable);
  if (plain && path.size() <= kFileNameCharacters) return std::string(path);
  if (path.size() <= kFileNameCharacters) return '"' + Shown(path) + '"';
  // Shown gives one character for each byte, so the length is bounded: a 130-byte path loses its
  // first 10 bytes and comes out as 125 characters, quotes and dots included.
  return "\"..." + Shown(path.substr(path.size() - kFileNameCharacters)) + '"';
}
