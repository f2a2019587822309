// Parses the simulator's command line. Every option takes a value, may be given once, and
// --rnd excludes --seed. A seed is any whole number that fits in 32 bits, negative ones taken
// modulo 2^32; a frame count is a whole number of 0 or more.
#include "tools/sim/sim_args.h"

#include <charconv>
#include <limits>

#include "platform/files/quoted_excerpt.h"
#include "tools/sim/sim_errors.h"

const char* const kUsage =
    "usage: starvolley-sim --input FILE [--rnd FILE | --seed N] [--trace FILE] [--frames N] "
    "[--result]";

std::string SimHelp() {
  // Appended rather than joined with +, which g++ 12's link-time optimiser misreads as an
  // overread.
  std::string help = kUsage;
  help +=
      "\nRuns the game without a window from an input script and writes what every frame "
      "draws.\n"
      "\n"
      "  --input FILE   the input script, one line a frame (- is standard input)\n"
      "  --rnd FILE     the values the random numbers take, in turn\n"
      "  --seed N       seed the random numbers with N in place of the clock\n"
      "  --trace FILE   where the trace goes (- is standard output, the default)\n"
      "  --frames N     stop after N frames\n"
      "  --result       print the recording's verified result as one line, and no trace\n"
      "                 unless --trace names a file\n"
      "  --help         show this help and exit\n"
      "  --version      show the version and exit\n";
  return help;
}

std::string SimVersion() {
  return std::string("starvolley-sim ") + STARVOLLEY_VERSION + "\n";
}

namespace {
// At most one sign, then decimal digits only: from_chars alone, once a '+' is skipped, would take
// "+-1" as -1.
bool ParseInteger(const std::string& text, int64_t& value) {
  const char* first = text.data();
  const char* last = first + text.size();
  const char* digits = first != last && (*first == '+' || *first == '-') ? first + 1 : first;
  if (digits == last) return false;
  for (const char* c = digits; c != last; ++c) {
    if (*c < '0' || *c > '9') return false;
  }
  if (*first == '+') ++first;
  const auto [end, error] = std::from_chars(first, last, value);
  return error == std::errc() && end == last;
}
}  // namespace

SimArgs ParseSimArgs(const std::vector<std::string>& args) {
  SimArgs parsed;
  bool seen[5] = {};
  bool seenResult = false;
  enum { kInput, kRnd, kSeed, kTrace, kFrames };
  static constexpr const char* kNames[5] = {"--input", "--rnd", "--seed", "--trace", "--frames"};

  for (size_t i = 0; i < args.size(); ++i) {
    if (args[i] == "--help" || args[i] == "--version") {
      SimArgs request;
      (args[i] == "--help" ? request.Help : request.Version) = true;
      return request;
    }
    if (args[i] == "--result") {
      if (seenResult) throw UsageError("--result given twice");
      seenResult = parsed.Result = true;
      continue;
    }
    int option = -1;
    for (int o = 0; o < 5; ++o) {
      if (args[i] == kNames[o]) option = o;
    }
    if (option < 0) throw UsageError("unknown option " + QuoteExcerpt(args[i]));
    if (seen[option]) throw UsageError(std::string(kNames[option]) + " given twice");
    seen[option] = true;
    if (i + 1 == args.size()) throw UsageError(std::string(kNames[option]) + " needs a value");
    const std::string& value = args[++i];

    int64_t number = 0;
    switch (option) {
      case kInput:
        parsed.Input = value;
        break;
      case kRnd:
        parsed.Rnd = value;
        break;
      case kSeed:
        if (!ParseInteger(value, number) || number < std::numeric_limits<int32_t>::min() ||
            number > std::numeric_limits<uint32_t>::max()) {
          throw UsageError("--seed needs a whole number within 32 bits, not " +
                           QuoteExcerpt(value));
        }
        parsed.Seed = static_cast<uint32_t>(number);
        break;
      case kTrace:
        parsed.Trace = value;
        break;
      case kFrames:
        if (!ParseInteger(value, number) || number < 0) {
          throw UsageError("--frames needs a whole number of 0 or more, not " +
                           QuoteExcerpt(value));
        }
        parsed.Frames = number;
        break;
    }
  }
  if (!seen[kInput]) throw UsageError("--input is required");
  if (seen[kRnd] && seen[kSeed]) throw UsageError("--rnd and --seed exclude each other");
  if (parsed.Input.empty()) throw UsageError("--input needs a file name");
  parsed.TraceGiven = seen[kTrace];
  // The result is the recording's own: its seed and all its frames.
  for (const int excluded : {kRnd, kSeed, kFrames}) {
    if (parsed.Result && seen[excluded]) {
      throw UsageError(std::string("--result excludes ") + kNames[excluded]);
    }
  }
  if (parsed.Result && parsed.TraceGiven && parsed.Trace == "-") {
    throw UsageError("--result prints on standard output; give --trace a file");
  }
  return parsed;
}
