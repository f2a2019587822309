// Where warnings go: a damaged settings file, an unwritable folder or a missing sound device is
// told to the player in one line and the game plays on. Every layer that can warn takes a sink;
// the programs pass the one that writes to standard error, and tests pass their own to catch the
// lines.
#pragma once

#include <cstdio>
#include <functional>
#include <string>

// Receives one warning, without the program's name or a line break: "PATH: is a directory; ...".
using WarningSink = std::function<void(const std::string& text)>;

// The program's sink: each warning is one line "starvolley: TEXT" on standard error.
inline WarningSink StderrWarnings() {
  return [](const std::string& text) { std::fprintf(stderr, "starvolley: %s\n", text.c_str()); };
}
