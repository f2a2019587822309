// Where screenshots go: "Starvolley" in the player's pictures folder, found as a desktop finds
// it. XDG_PICTURES_DIR when it is set, else the XDG_PICTURES_DIR line of xdg-user-dirs'
// user-dirs.dirs (in the config folder), else ~/Pictures.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "shell/xdg_paths.h"

// Reads a small text file whole; nothing when it cannot be read. Tests pass their own files.
using TextFileReader = std::function<std::optional<std::string>(const std::string& path)>;

// The process's own files, read with a size cap.
TextFileReader ReadTextFiles();

// The folder, without a trailing slash; empty when no absolute folder can be found (no HOME).
// user-dirs.dirs's value is "$HOME/..." or an absolute path; one that names the home folder
// itself means the player turned the folder off, and ~/Pictures is used.
std::string FindPicturesFolder(const EnvironmentLookup& environment, const TextFileReader& read);
