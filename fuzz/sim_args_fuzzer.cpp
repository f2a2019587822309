// Fuzzes the simulator's command line: the input is its arguments separated by NUL bytes. Any
// command line either parses or fails with a UsageError, and a parsed one keeps the rules: an
// input file named (unless only help or the version is asked for), --rnd and --seed not both, a
// frame count of 0 or more.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "tools/sim/sim_args.h"
#include "tools/sim/sim_errors.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<std::string> args(1);
  for (size_t i = 0; i < size; ++i) {
    if (data[i] == 0) {
      args.emplace_back();
    } else {
      args.back().push_back(static_cast<char>(data[i]));
    }
  }
  try {
    const SimArgs parsed = ParseSimArgs(args);
    // --help and --version run nothing, so they need no input file.
    if (parsed.Help || parsed.Version) return 0;
    if (parsed.Input.empty() || (parsed.Rnd && parsed.Seed)) __builtin_trap();
    if (parsed.Frames && *parsed.Frames < 0) __builtin_trap();
  } catch (const UsageError&) {
  }
  return 0;
}
