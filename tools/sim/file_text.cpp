// Whole-file reads for the simulator's input script and random values.
#include "tools/sim/file_text.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "tools/sim/sim_errors.h"

// Gathers a file or standard input into one string, in blocks of up to 64 KiB, until a read
// returns nothing. Failures to open or read become a FileError carrying the system's reason.
std::string DisplayName(const std::string& path) {
  return path == "-" ? "standard input" : path;
}

std::string ReadFileText(const std::string& path) {
  const bool fromStdin = path == "-";
  std::FILE* file = fromStdin ? stdin : std::fopen(path.c_str(), "rb");
  if (!file) throw FileError(path + ": cannot open: " + std::strerror(errno));
  std::string text;
  char chunk[65536];
  size_t n;
  while ((n = std::fread(chunk, 1, sizeof chunk, file)) > 0) text.append(chunk, n);
  const bool failed = std::ferror(file) != 0;
  // Saved before fclose, which may overwrite errno and lose the reason.
  const int error = errno;
  if (!fromStdin) std::fclose(file);
  if (failed) throw FileError(DisplayName(path) + ": cannot read: " + std::strerror(error));
  return text;
}
