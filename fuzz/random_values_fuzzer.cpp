// Fuzzes the random values parser: any text either parses or fails with its one FileError, and
// every parsed value lies in [0, 1), as Rnd's must.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "replay/random_values.h"
#include "tools/sim/sim_errors.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  try {
    const auto values = ParseRandomValues(text, "fuzz");
    if (values.empty()) __builtin_trap();
    for (const float v : values) {
      if (!(v >= 0.0f && v < 1.0f)) __builtin_trap();
    }
  } catch (const FileError& e) {
    if (std::string_view(e.what()).substr(0, 5) != "fuzz:") __builtin_trap();
  }
  return 0;
}
