// ParseIniText: INI text read as libinih 55 reads it with Debian's build settings, for the page,
// which has no libinih (web/ini_parse_string.cpp gives it inih's name there).
#pragma once

// inih's handler: the section ("" before any), the name and the value of one entry; zero stops
// nothing but makes the line an error.
using IniHandler = int (*)(void* user, const char* section, const char* name, const char* value);

// 0 when every line was read, else the number of the first line that is not an entry, a
// section, a comment or blank (the rest are read all the same).
int ParseIniText(const char* text, IniHandler handler, void* user);

// Debian's inih settings the reader follows.
namespace ini_text {
inline constexpr unsigned kMaxLine = 200;            // INI_MAX_LINE
inline constexpr const char* kCommentStarts = ";#";  // INI_START_COMMENT_PREFIXES
}  // namespace ini_text
