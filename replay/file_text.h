// Reads a whole input file (or standard input for "-") into memory, so it can be checked whole
// before the first frame.
#pragma once

#include <cstddef>
#include <string>

// No real script or random file comes near this: a 30,000-frame script is about half a
// megabyte. Anything larger (a device like /dev/zero given by mistake) is refused.
constexpr std::size_t kMaxInputFileBytes = std::size_t{256} * 1024 * 1024;

// The name an input goes by in messages: "standard input" for "-", else the name quoted as
// QuoteFileName quotes it.
std::string DisplayName(const std::string& path);
// The name the trace goes by in messages: "standard output" for "-".
std::string TraceName(const std::string& path);

// The file's bytes. A missing or unreadable file, anything but a regular file (or standard
// input for "-"), and one larger than kMaxInputFileBytes throw FileError naming it.
std::string ReadFileText(const std::string& path);
