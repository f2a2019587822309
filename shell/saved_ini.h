// Reading the game's small INI files (settings, best record) without trusting them: only a regular
// file of at most a few kilobytes is read, and damage is one warning, never a failure.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/warnings.h"

struct IniEntry {
  std::string Section;  // "" before the first [section]
  std::string Key;
  std::string Value;  // without surrounding blanks or a trailing "; comment"
};

struct IniText {
  std::vector<IniEntry> Entries;  // every line that reads as "key = value", in file order
  std::string Damage;             // empty, or what is wrong: "is not a text file", "line 3 ..."
};

// No file of ours comes near this; anything larger is not one of ours.
constexpr std::size_t kSavedFileCap = 64 * 1024;

// Parses INI text with libinih. A damaged line is reported (the first one) and skipped; the
// entries on the other lines are kept. Text with a NUL byte is not INI text at all: no entries.
IniText ParseIniText(std::string_view text);

// The text of path, for ParseSavedIni. A missing file is nothing and no warning (the game's first
// run); a file that cannot be read is one warning, "PATH: WHAT; FALLBACK", and nothing.
std::optional<std::string> ReadSavedText(const std::string& path, const std::string& fallback,
                                         const WarningSink& warn);

// A file with thousands of bad lines is told this many warnings, then one more line saying how
// many were left untold.
constexpr int kToldWarnings = 3;

// Applies one entry to the record being read; a value that makes no sense is told to warn.
using ApplyIniEntry = std::function<void(const IniEntry& entry, const WarningSink& warn)>;

// What reading either saved file comes to: parses text, tells damage as "SOURCE: WHAT; FALLBACK"
// (or "SOURCE: line N ...; the other lines are used" when some entries could be read) and hands
// each entry to apply. All the warnings of one text, damage and values alike, are capped at
// kToldWarnings and a count of the rest.
void ParseSavedIni(std::string_view text, const std::string& source, const std::string& fallback,
                   const WarningSink& warn, const ApplyIniEntry& apply);

// A whole decimal number from low to high, or nothing ("1e9", "-5", "loud", "99999999999").
std::optional<int> ParseWholeNumber(std::string_view text, int low, int high);
