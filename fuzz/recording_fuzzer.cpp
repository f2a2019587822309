// Fuzzes the recording reader: any text either reads or fails with its one FileError; a seed is
// read only from a first line that is exactly the recording line, which writes back the same.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "replay/file_error.h"
#include "replay/recording.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  try {
    const Recording recording = ParseRecording(text, "fuzz");
    if (recording.Seed) {
      const std::string line = RecordingLine(*recording.Seed);
      // The first line, its line feed and one carriage return before it aside.
      std::string_view first = text.substr(0, text.find('\n'));
      if (!first.empty() && first.back() == '\r') first.remove_suffix(1);
      if (first != std::string_view(line).substr(0, line.size() - 1)) __builtin_trap();
    }
  } catch (const FileError& e) {
    if (std::string_view(e.what()).substr(0, 5) != "fuzz:") __builtin_trap();
  }
  return 0;
}
