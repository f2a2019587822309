// Where the shell's warnings go: a damaged settings file or an unwritable folder is told to the
// player in one line and the game plays on. Tests pass their own sink to catch the lines.
#pragma once

#include <functional>
#include <string>

// Receives one warning, without the program's name or a line break: "PATH: is a directory; ...".
using WarningSink = std::function<void(const std::string& text)>;

// The program's sink: each warning is one line "starvolley: TEXT" on standard error.
WarningSink StderrWarnings();
