// The simulator's command line:
//   starvolley-sim --input FILE [--rnd FILE | --seed N] [--trace FILE] [--frames N]
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct SimArgs {
  std::string Input;               // "-" is standard input
  std::optional<std::string> Rnd;  // the random file
  std::optional<uint32_t> Seed;    // the generator's seed in place of the clock
  std::string Trace = "-";         // "-" is standard output
  std::optional<int64_t> Frames;   // stop after this many frame lines
};

// The usage line printed after a command-line error.
extern const char* const kUsage;

// The options after the program's name. A wrong command line throws UsageError saying what is
// wrong.
SimArgs ParseSimArgs(const std::vector<std::string>& args);
