// Fuzzes the input script parser: any text either parses or fails with its one FileError, and a
// parsed script never has more frames than the text has lines.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "replay/file_error.h"
#include "replay/input_script.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  try {
    const auto script = ParseInputScript(text, "fuzz");
    const auto lines = static_cast<size_t>(std::count(text.begin(), text.end(), '\n')) + 1;
    if (script.size() > lines) __builtin_trap();
  } catch (const FileError& e) {
    if (std::string_view(e.what()).substr(0, 5) != "fuzz:") __builtin_trap();
  }
  return 0;
}
