// The name's checks walk the UTF-8 once: a malformed sequence, an overlong form or a surrogate
// is refused as not UTF-8, and each character is judged on its own.
#include "board/client/player_name.h"

#include <cstdint>

namespace {
// Decodes one character at text[at], moving at past it; nullopt for a malformed sequence.
std::optional<uint32_t> NextCharacter(std::string_view text, size_t& at) {
  const auto lead = static_cast<unsigned char>(text[at]);
  int extra = 0;
  uint32_t c = 0;
  uint32_t least = 0;
  if (lead < 0x80) {
    ++at;
    return lead;
  } else if ((lead & 0xE0) == 0xC0) {
    extra = 1, c = lead & 0x1F, least = 0x80;
  } else if ((lead & 0xF0) == 0xE0) {
    extra = 2, c = lead & 0x0F, least = 0x800;
  } else if ((lead & 0xF8) == 0xF0) {
    extra = 3, c = lead & 0x07, least = 0x10000;
  } else {
    return std::nullopt;
  }
  if (at + static_cast<size_t>(extra) >= text.size()) return std::nullopt;
  for (int i = 1; i <= extra; ++i) {
    const auto next = static_cast<unsigned char>(text[at + static_cast<size_t>(i)]);
    if ((next & 0xC0) != 0x80) return std::nullopt;
    c = (c << 6) | (next & 0x3F);
  }
  if (c < least || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return std::nullopt;
  at += static_cast<size_t>(extra) + 1;
  return c;
}

// Control characters, and the invisible ones that change how text around them shows: the
// direction marks, embeddings, overrides and isolates, zero-width characters, the byte-order
// mark, and the line and paragraph separators.
bool IsRefused(uint32_t c) {
  return c < 0x20 || (c >= 0x7F && c <= 0x9F) || c == 0xAD || (c >= 0x200B && c <= 0x200F) ||
         (c >= 0x2028 && c <= 0x202E) || (c >= 0x2060 && c <= 0x206F) || c == 0xFEFF ||
         (c >= 0xFFF9 && c <= 0xFFFB) || c == 0x061C || c == 0x180E;
}
}  // namespace

std::optional<PlayerName> CheckPlayerName(std::string_view raw, std::string* why) {
  const auto fail = [&](const char* reason) {
    if (why) *why = reason;
    return std::nullopt;
  };
  // Far longer than any name: refused before it is walked.
  if (raw.size() > 4 * kMaxNameCharacters + 64) return fail("a name is at most 24 characters");
  const size_t first = raw.find_first_not_of(' ');
  if (first == std::string_view::npos) return fail("a name needs at least one character");
  raw = raw.substr(first, raw.find_last_not_of(' ') - first + 1);
  PlayerName name;
  name.Shown = raw;
  size_t count = 0;
  for (size_t at = 0; at < raw.size();) {
    const std::optional<uint32_t> c = NextCharacter(raw, at);
    if (!c) return fail("a name must be UTF-8 text");
    if (IsRefused(*c)) return fail("a name may hold only printable characters");
    if (++count > kMaxNameCharacters) return fail("a name is at most 24 characters");
  }
  name.Key.reserve(raw.size());
  for (const char c : raw) name.Key += c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
  return name;
}
