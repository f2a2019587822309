// Reads a whole input file (or standard input for "-") into memory, so it can be checked whole
// before the first frame.
#pragma once

#include <string>

// The name a file goes by in messages: "standard input" for "-".
std::string DisplayName(const std::string& path);

// The file's bytes; a missing or unreadable file throws FileError naming it.
std::string ReadFileText(const std::string& path);
