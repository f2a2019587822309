// The player's settings, kept in "settings.ini" in the config folder: window mode, sound, the
// mouse's speed, how many recent runs are kept, and the score board a lost game may be sent to
// (none unless the player sets one).
#pragma once

#include <string>
#include <string_view>

#include "platform/warnings.h"

enum class WindowMode { Fullscreen, Windowed };

inline constexpr int kMouseSpeedLowest = 25;
inline constexpr int kMouseSpeedHighest = 400;
inline constexpr int kMouseSpeedStep = 25;
// The most recent runs kept as recordings; 0 keeps none.
inline constexpr int kKeepRunsMost = 50;

struct Settings {
  WindowMode Window = WindowMode::Fullscreen;
  int Volume = 80;  // 0 to 100
  bool Mute = false;
  bool Music = true;
  int MouseSpeed = 100;  // per cent of the mouse's own motion: kMouseSpeedLowest to ...Highest
  int KeepRuns = kKeepRunsMost;  // 0 to kKeepRunsMost
  int MusicVolume = 100;         // 0 to 100, the music's own level under the volume
  // The window's inside out of full screen as the player left it; 0 x 0: fitted to the desktop.
  int WindowWidth = 0;
  int WindowHeight = 0;
  std::string Board{};      // a score board's address, http://HOST[:PORT][/PATH]; empty: none
  std::string BoardName{};  // the player's name on it; empty: the login name
  bool operator==(const Settings&) const = default;
};

// Reads settings text. A value that is not one of its key's (volume "loud", 1e9 or -5; mode "big")
// is one warning naming `source` and the key, and that key keeps its default; unknown sections
// and keys are ignored without a word, so a newer game's file does not trouble an older one.
Settings ParseSettings(std::string_view text, const std::string& source, const WarningSink& warn);

// The file's text, as Save writes it.
std::string FormatSettings(const Settings& settings);

// Loads and saves "settings.ini" in one folder (the XDG config folder; empty: nowhere, the
// settings then live for this run only).
class SettingsStore {
 public:
  SettingsStore(std::string folder, WarningSink warn);

  // The saved settings; the defaults when the file is missing (no warning) or cannot be read
  // (one warning). Never fails.
  Settings Load();

  // Writes the file atomically. Returns false when it could not; the first failure of a run is one
  // warning, later ones are quiet, and the game plays on.
  bool Save(const Settings& settings);

  const std::string& Path() const { return Path_; }

 private:
  std::string Folder_;
  std::string Path_;
  WarningSink Warn_;
  bool WarnedAboutSaving_ = false;
};
