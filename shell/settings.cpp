// settings.ini: [window] mode, [sound] volume, mute, music, [mouse] speed, [replays] keep-runs,
// [board] board, name.
#include "shell/settings.h"

#include <algorithm>
#include <cctype>
#include <optional>

#include "platform/files/atomic_write.h"
#include "platform/files/quoted_excerpt.h"
#include "shell/saved_ini.h"

namespace {
constexpr const char* kFallback = "using the default settings";

// The lambda takes unsigned char because std::tolower is undefined for negative values, which a
// plain char above 127 can be.
std::string Lower(std::string_view text) {
  std::string lower(text);
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return lower;
}

// An empty result means the word is unknown, which keeps it apart from a real "false"; letter case
// does not matter.
std::optional<bool> ParseSwitch(std::string_view text) {
  const std::string value = Lower(text);
  if (value == "true" || value == "yes" || value == "on" || value == "1") return true;
  if (value == "false" || value == "no" || value == "off" || value == "0") return false;
  return std::nullopt;
}

const char* SwitchText(bool on) {
  return on ? "true" : "false";
}

const char* ModeText(WindowMode mode) {
  return mode == WindowMode::Windowed ? "windowed" : "fullscreen";
}

// The field must already hold the fallback when this is called: an unknown word leaves it
// untouched, and the warning prints it as the value in use.
void SetSwitch(bool& field, const IniEntry& entry, const std::string& source,
               const WarningSink& warn) {
  if (const auto value = ParseSwitch(entry.Value)) {
    field = *value;
  } else {
    warn(source + ": " + entry.Key + " " + QuoteExcerpt(entry.Value) +
         " is not true or false; using " + SwitchText(field));
  }
}

// Applies one entry to the settings built so far. Section and key are compared in lower case and
// must both match, so "volume" under [mouse] falls through every branch and changes nothing.
// Warnings quote the value as it was written, not its lower-case form.
void ApplyEntry(Settings& settings, const IniEntry& entry, const std::string& source,
                const WarningSink& warn) {
  // A fresh Settings supplies the fallbacks, so the defaults are stated once, in the struct's
  // member initialisers.
  const Settings defaults;
  const std::string section = Lower(entry.Section);
  const std::string key = Lower(entry.Key);
  if (section == "window" && key == "mode") {
    const std::string value = Lower(entry.Value);
    if (value == "fullscreen") {
      settings.Window = WindowMode::Fullscreen;
    } else if (value == "windowed") {
      settings.Window = WindowMode::Windowed;
    } else {
      // Set outright, not left alone, because an earlier entry for the same key may have changed
      // it: "windowed" followed by "big" ends as fullscreen, which is what the warning says.
      settings.Window = defaults.Window;
      warn(source + ": mode " + QuoteExcerpt(entry.Value) +
           " is not fullscreen or windowed; using " + ModeText(defaults.Window));
    }
  } else if (section == "sound" && key == "volume") {
    if (const auto volume = ParseWholeNumber(entry.Value, 0, 100)) {
      settings.Volume = *volume;
    } else {
      settings.Volume = defaults.Volume;
      warn(source + ": volume " + QuoteExcerpt(entry.Value) +
           " is not a whole number from 0 to 100; using " + std::to_string(defaults.Volume));
    }
  } else if (section == "sound" && key == "mute") {
    // Reset first, because SetSwitch keeps whatever the field holds when the word is unknown.
    // After "mute = yes", a later "mute = maybe" thus gives false, not the earlier true.
    settings.Mute = defaults.Mute;
    SetSwitch(settings.Mute, entry, source, warn);
  } else if (section == "sound" && key == "music") {
    settings.Music = defaults.Music;
    SetSwitch(settings.Music, entry, source, warn);
  } else if (section == "board" && key == "board") {
    const std::string& url = entry.Value;
    // rfind with position 0 can match only at the very start, so this is a prefix test, and it
    // respects case. An empty value is accepted without a warning, because FormatSettings writes
    // one when there is no board.
    if (url.empty() || url.rfind("http://", 0) == 0 || url.rfind("https://", 0) == 0) {
      settings.Board = url;
    } else {
      settings.Board.clear();
      warn(source + ": board " + QuoteExcerpt(url) +
           " is not an http:// or https:// address; no board");
    }
  } else if (section == "board" && key == "name") {
    settings.BoardName = entry.Value;
  } else if (section == "mouse" && key == "speed") {
    const auto speed = ParseWholeNumber(entry.Value, kMouseSpeedLowest, kMouseSpeedHighest);
    // The range alone is not enough: 110 lies within 25 to 400, but 110 % 25 is 10, so it is
    // refused, while 125 passes. The test of speed comes first so that an empty result is never
    // dereferenced.
    if (speed && *speed % kMouseSpeedStep == 0) {
      settings.MouseSpeed = *speed;
    } else {
      settings.MouseSpeed = defaults.MouseSpeed;
      warn(source + ": speed " + QuoteExcerpt(entry.Value) + " is not a whole number from " +
           std::to_string(kMouseSpeedLowest) + " to " + std::to_string(kMouseSpeedHighest) +
           " in steps of " + std::to_string(kMouseSpeedStep) + "; using " +
           std::to_string(defaults.MouseSpeed));
    }
  } else if (section == "replays" && key == "keep-runs") {
    // 0 is a valid value here, but the test is on the optional and not on the number, so "0" is
    // taken and not mistaken for a failure.
    if (const auto keep = ParseWholeNumber(entry.Value, 0, kKeepRunsMost)) {
      settings.KeepRuns = *keep;
    } else {
      settings.KeepRuns = defaults.KeepRuns;
      warn(source + ": keep-runs " + QuoteExcerpt(entry.Value) +
           " is not a whole number from 0 to " + std::to_string(kKeepRunsMost) + "; using " +
           std::to_string(defaults.KeepRuns));
    }
  }
}
}  // namespace

Settings ParseSettings(std::string_view text, const std::string& source, const WarningSink& warn) {
  Settings settings;
  // Entries are applied one by one over the defaults, so a key that does not appear keeps its
  // default. Warnings about an entry go to told, the sink handed in with it, not straight to warn.
  ParseSavedIni(text, source, kFallback, warn, [&](const IniEntry& entry, const WarningSink& told) {
    ApplyEntry(settings, entry, source, told);
  });
  return settings;
}

// Section names, keys and the words from ModeText and SwitchText must stay ones that ApplyEntry
// accepts, or a saved setting would not load again. The first literal is wrapped in std::string
// because two char pointers cannot be joined with +.
std::string FormatSettings(const Settings& settings) {
  return std::string("; Starvolley settings, rewritten by the game when they change.\n") +
         "[window]\n"
         "; fullscreen or windowed\n"
         "mode = " +
         ModeText(settings.Window) +
         "\n\n"
         "[sound]\n"
         "; 0 to 100\n"
         "volume = " +
         std::to_string(settings.Volume) + "\nmute = " + SwitchText(settings.Mute) +
         "\nmusic = " + SwitchText(settings.Music) +
         "\n\n"
         "[mouse]\n"
         "; per cent of the mouse's own motion, 25 to 400 in steps of 25\n"
         "speed = " +
         std::to_string(settings.MouseSpeed) +
         "\n\n"
         "[replays]\n"
         "; recent games kept as recordings in the state folder, 0 to " +
         std::to_string(kKeepRunsMost) +
         " (0: none)\nkeep-runs = " + std::to_string(settings.KeepRuns) +
         "\n\n"
         "[board]\n"
         "; a score board to offer each lost game to, http://HOST[:PORT]; empty: none, and\n"
         "; nothing leaves this machine\n"
         "board = " +
         settings.Board +
         "\n"
         "; your name on the board; empty: your login name\n"
         "name = " +
         settings.BoardName + "\n";
}

// Path_ is built from Folder_, not from the parameter, which has been moved from by then. This
// relies on Folder_ being declared before Path_ in the class, since members are initialised in
// declaration order.
SettingsStore::SettingsStore(std::string folder, WarningSink warn)
    : Folder_(std::move(folder)),
      Path_(Folder_.empty() ? "" : Folder_ + "/settings.ini"),
      Warn_(std::move(warn)) {}

// An empty Path_ means there is no folder, so nothing is read. When ReadSavedText returns no text,
// the defaults stand in.
Settings SettingsStore::Load() {
  if (Path_.empty()) return {};
  const std::optional<std::string> text = ReadSavedText(Path_, kFallback, Warn_);
  return text ? ParseSettings(*text, Path_, Warn_) : Settings{};
}

// With no folder it returns false without a warning, as nothing was attempted.
bool SettingsStore::Save(const Settings& settings) {
  if (Path_.empty()) return false;
  const FileWrite written = WriteFileAtomically(Path_, FormatSettings(settings));
  if (!written.Ok && !WarnedAboutSaving_) {
    // The flag is not cleared by a later success, so one store warns about saving at most once.
    WarnedAboutSaving_ = true;
    Warn_("settings not saved to " + Path_ + ": " + written.Error);
  }
  return written.Ok;
}
