// A player's name on the board: 1 to 24 characters once trimmed of spaces, every one printable
// (no control characters, no invisible formatting such as right-to-left marks), in UTF-8.
// Names are compared without regard to case (ASCII letters), through their key.
#pragma once

#include <optional>
#include <string>
#include <string_view>

inline constexpr size_t kMaxNameCharacters = 24;

struct PlayerName {
  std::string Shown;  // the trimmed name, as its player wrote it
  std::string Key;    // what names are compared by
};

// The name, or why it is refused (in words for the player) in *why.
std::optional<PlayerName> CheckPlayerName(std::string_view raw, std::string* why);
