// Reads a small file whole without trusting what it is: only a regular file (or standard input,
// where the caller allows it) is read, a FIFO or a device never blocks the program, and nothing
// past a size cap that no real file of ours reaches is taken into memory.
#pragma once

#include <cstddef>
#include <string>

struct FileRead {
  bool Ok = false;
  std::string Data;   // the file's bytes when Ok
  std::string Error;  // otherwise what is wrong, without the file's name: "is a directory", ...
};

// path "-" reads standard input when allowStdin is true (any kind of stream, still capped).
FileRead ReadRegularFile(const std::string& path, std::size_t maxBytes, bool allowStdin = false);
