// The folders the game saves into, found as the XDG base-directory rules say: settings in the
// config folder, the personal best in the state folder.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "platform/warnings.h"

// Looks up one environment variable; nothing when it is not set. Tests pass their own values.
using EnvironmentLookup = std::function<std::optional<std::string>(const std::string& name)>;

// The process's own environment.
EnvironmentLookup ProcessEnvironment();

struct SaveFolders {
  std::string Config;  // "$XDG_CONFIG_HOME/starvolley" or "$HOME/.config/starvolley"
  std::string State;   // "$XDG_STATE_HOME/starvolley" or "$HOME/.local/state/starvolley"
  // Either is empty when there is nowhere to save it; the game then keeps it for this run only.
};

// An XDG variable that is empty or not an absolute path is ignored, as the rules say; so is a HOME
// that is not absolute. When a folder cannot be found, one warning says what will not be saved.
SaveFolders FindSaveFolders(const EnvironmentLookup& environment, const WarningSink& warn);
