// How the programs quote what they were given (a field of a recording, a value in a settings
// file, a word of the command line) in a message: a file or an argument may hold anything, and a
// message must stay one short line that cannot garble the terminal.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// As many characters of a quoted text as a message shows.
inline constexpr std::size_t kQuotedCharacters = 40;
// As many characters of a file's name: a path is longer than a field, and its end says most.
inline constexpr std::size_t kFileNameCharacters = 120;

// text between two quote marks, cut to kQuotedCharacters with "..." after the cut, and every
// byte that is not printable ASCII (an escape, a line break, a byte of UTF-8) shown as '?'.
std::string QuoteExcerpt(std::string_view text, char quote = '"');
// A file's name in a message: as given when it is printable ASCII and up to kFileNameCharacters
// long, so the player can copy it; else between double quotes with every other byte shown as
// '?', and a longer one cut at its start to "..." and its last kFileNameCharacters.
std::string QuoteFileName(std::string_view path);
