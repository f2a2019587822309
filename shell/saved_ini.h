// Reading the game's small INI files (settings, best record) without trusting them: only a regular
// file of at most a few kilobytes is read, and damage is one warning, never a failure.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "shell/warnings.h"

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
constexpr std::size_t SavedFileCap = 64 * 1024;

// Parses INI text with libinih. A damaged line is reported (the first one) and skipped; the
// entries on the other lines are kept. Text with a NUL byte is not INI text at all: no entries.
IniText ParseIniText(std::string_view text);

// Reads and parses path. A missing file is no entries and no warning (the game's first run).
// A file that cannot be read, or is damaged, is one warning: "PATH: WHAT; FALLBACK", or
// "PATH: line N ...; the other lines are used" when some entries could be read (they are
// returned all the same).
std::vector<IniEntry> ReadSavedIni(const std::string& path, const std::string& fallback,
                                   const WarningSink& warn);

// A whole decimal number from low to high, or nothing ("1e9", "-5", "loud", "99999999999").
std::optional<int> ParseWholeNumber(std::string_view text, int low, int high);
