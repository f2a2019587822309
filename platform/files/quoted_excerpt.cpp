// Quoting input in messages: printable ASCII only, and short.
#include "platform/files/quoted_excerpt.h"

std::string QuoteExcerpt(std::string_view text, char quote) {
  std::string quoted(1, quote);
  for (const char c : text.substr(0, kQuotedCharacters)) {
    quoted += (c >= ' ' && c <= '~') ? c : '?';
  }
  if (text.size() > kQuotedCharacters) quoted += "...";
  return quoted + quote;
}
