// Whole-file reads for the simulator's input script and random values, through the bounded
// reader: a FIFO or a device never blocks or fills memory.
#include "replay/file_text.h"

#include "platform/files/quoted_excerpt.h"
#include "platform/files/read_file.h"
#include "replay/file_error.h"

std::string DisplayName(const std::string& path) {
  return path == "-" ? "standard input" : QuoteFileName(path);
}

std::string TraceName(const std::string& path) {
  return path == "-" ? "standard output" : QuoteFileName(path);
}

std::string ReadFileText(const std::string& path) {
  FileRead file = ReadRegularFile(path, kMaxInputFileBytes, true);
  if (!file.Ok) throw FileError(DisplayName(path) + ": " + file.Error);
  return std::move(file.Data);
}
