// The XDG variables as every library the game loads reads them. A relative value is invalid
// (the base-directory rules say to ignore it), but a library that takes it as it stands (the
// sound server's client making "rel/cfg/pulse/" in whatever folder the game was started from)
// would write into the working folder. The game drops such values from its environment first.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "shell/xdg_paths.h"

// One variable to change: unset when Value is empty, else set to it.
struct EnvironmentChange {
  std::string Name;
  std::optional<std::string> Value;
};

// What makes the environment valid: each XDG folder variable (and HOME) that is set but not an
// absolute path is unset; each XDG folder list loses its relative entries, and is unset when
// none is left.
std::vector<EnvironmentChange> InvalidXdgValues(const EnvironmentLookup& environment);

// Applies InvalidXdgValues to the process's own environment. Call it at the start of main,
// before any thread or library starts: changing the environment later is not thread-safe.
void DropInvalidXdgValues();
