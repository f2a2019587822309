// The simulator's command line:
//   starvolley-sim --input FILE [--rnd FILE | --seed N] [--trace FILE] [--frames N]
//   starvolley-sim --input FILE --result [--trace FILE]
//   starvolley-sim --help | --version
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
  bool Result = false;             // --result: print the verified result line
  bool TraceGiven = false;         // --trace was given (with --result, no trace without it)
  bool Help = false;               // --help: print the usage and the options, run nothing
  bool Version = false;            // --version: print the version, run nothing
};

// The usage line printed after a command-line error.
extern const char* const kUsage;

// The text of --help and of --version.
std::string SimHelp();
std::string SimVersion();

// The options after the program's name. --help or --version wins over everything after it. A wrong
// command line throws UsageError saying what is wrong.
SimArgs ParseSimArgs(const std::vector<std::string>& args);
