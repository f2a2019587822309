// The INI reader shared by the settings and the best record: libinih on a bounded read.
#include "shell/saved_ini.h"

#include <ini.h>
#include <sys/stat.h>

#include <cerrno>
#include <charconv>

#include "platform/files/read_file.h"

namespace {
int CollectEntry(void* user, const char* section, const char* name, const char* value) {
  auto& entries = *static_cast<std::vector<IniEntry>*>(user);
  entries.push_back({section, name, value == nullptr ? "" : value});
  return 1;
}
}  // namespace

IniText ParseIniText(std::string_view text) {
  IniText result;
  if (text.find('\0') != std::string_view::npos) {
    result.Damage = "is not a text file";
    return result;
  }
  // libinih reads a line into a fixed buffer and takes the rest of a longer one for the next
  // line, so a long line could turn into an entry it never was. No file of ours has one: such a
  // line is damage, and is blanked (keeping the line numbers) before parsing.
  constexpr std::size_t kLongestLine = INI_MAX_LINE - 3;
  std::string lines;
  lines.reserve(text.size());
  int longLine = 0;
  int lineNumber = 1;
  for (std::size_t start = 0; start < text.size(); ++lineNumber) {
    const std::size_t newline = text.find('\n', start);
    const std::size_t end = newline == std::string_view::npos ? text.size() : newline;
    if (end - start > kLongestLine) {
      if (longLine == 0) longLine = lineNumber;
    } else {
      lines.append(text.substr(start, end - start));
    }
    if (newline != std::string_view::npos) lines += '\n';
    start = end + 1;
  }

  const int errorLine = ini_parse_string(lines.c_str(), CollectEntry, &result.Entries);
  if (longLine > 0 && (errorLine <= 0 || longLine < errorLine)) {
    result.Damage = "line " + std::to_string(longLine) + " is longer than " +
                    std::to_string(kLongestLine) + " characters";
  } else if (errorLine > 0) {
    result.Damage = "line " + std::to_string(errorLine) + " is not \"key = value\" or [section]";
  } else if (errorLine < 0) {
    result.Damage = "cannot be parsed";
  }
  return result;
}

std::optional<std::string> ReadSavedText(const std::string& path, const std::string& fallback,
                                         const WarningSink& warn) {
  // Nothing saved there yet: no file, a folder on the way that is a file (the save will say so),
  // or a link to nowhere.
  const auto missing = [&path] {
    struct stat info {};
    return stat(path.c_str(), &info) != 0 && (errno == ENOENT || errno == ENOTDIR);
  };
  if (missing()) return std::nullopt;
  FileRead read = ReadRegularFile(path, kSavedFileCap);
  if (!read.Ok) {
    if (!missing()) warn(path + ": " + read.Error + "; " + fallback);
    return std::nullopt;
  }
  return std::move(read.Data);
}

void ParseSavedIni(std::string_view text, const std::string& source, const std::string& fallback,
                   const WarningSink& warn, const ApplyIniEntry& apply) {
  int warnings = 0;
  const WarningSink capped = [&](const std::string& line) {
    if (++warnings <= kToldWarnings) warn(line);
  };
  const IniText parsed = ParseIniText(text);
  if (!parsed.Damage.empty()) {
    capped(source + ": " + parsed.Damage + "; " +
           (parsed.Entries.empty() ? fallback : "the other lines are used"));
  }
  for (const IniEntry& entry : parsed.Entries) apply(entry, capped);
  if (warnings > kToldWarnings) {
    const int untold = warnings - kToldWarnings;
    warn(source + ": " + std::to_string(untold) + " more " +
         (untold == 1 ? "warning" : "warnings") + " not shown");
  }
}

std::optional<int> ParseWholeNumber(std::string_view text, int low, int high) {
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || text.empty()) {
    return std::nullopt;
  }
  if (value < low || value > high) return std::nullopt;
  return value;
}
