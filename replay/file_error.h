// Why an input script, a recording or another file the programs are given is refused before the
// first frame: it is missing, unreadable or malformed.
#pragma once

#include <stdexcept>

// The message names the file and, where there is one, the line: "script.txt:3: ...".
struct FileError : std::runtime_error {
  using std::runtime_error::runtime_error;
};
