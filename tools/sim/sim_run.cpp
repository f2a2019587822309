// The simulator's run. Without --rnd or --seed the generator is seeded from a recording's seed
// line, or else from the real time, as the game seeds it from its clock, so two such runs
// differ; --seed N fixes the seed (and Randomize re-seeds with N), --rnd replaces the generator
// by the listed values.
#include "tools/sim/sim_run.h"

#include <sys/stat.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <exception>
#include <iterator>
#include <new>
#include <optional>
#include <utility>

#include "assembly/game.h"
#include "hosts/headless/headless_host.h"
#include "hosts/sdl/sdl_image_loader.h"
#include "platform/errors.h"
#include "platform/files/same_file.h"
#include "replay/file_text.h"
#include "replay/recording.h"
#include "replay/trace_recorder.h"
#include "replay/trace_writer.h"
#include "replay/traced_random.h"
#include "tools/sim/random_values.h"
#include "tools/sim/sim_args.h"
#include "tools/sim/sim_errors.h"
#include "verify/result_line.h"
#include "verify/verifier.h"

namespace {
uint32_t SeedFromRealTime() {
  const auto ticks = std::chrono::system_clock::now().time_since_epoch().count();
  const auto bits = static_cast<uint64_t>(ticks);
  return static_cast<uint32_t>(bits ^ (bits >> 32));
}

// What the run is given once both files have passed their checks.
struct RunInputs {
  std::vector<FrameInput> Script;
  std::optional<std::vector<float>> RandomValues;
  uint32_t Seed = 0;
};

// Where an unexpected failure struck, for its message.
std::string WhereInRun(const HeadlessHost& host) {
  return host.Frame() == 0 ? "during start-up" : "in frame " + std::to_string(host.Frame());
}

// The game, start-up and both loops, until it ends itself or the script runs out. The run-time
// error of the game passes through to the caller, with the trace so far written; so does running
// out of memory or any other failure, turned into a run-time error naming where it struck.
// framesBegun tells the caller whether the run got as far as its first frame.
void RunGame(RunInputs in, TraceWriter& writer, int32_t& framesBegun) {
  // The atlas is still loaded and checked, through SDL's BMP decoder, and the baked glyphs read
  // and checked, so that a damaged data file fails here as in the game; nothing is drawn.
  SdlImageLoader images;
  HeadlessHost host(std::move(in.Script), in.Seed);
  host.ImageDecoder = &images;
  host.Glyphs();
  struct CountFrames {
    const HeadlessHost& Host;
    int32_t& Frames;
    ~CountFrames() { Frames = Host.Frame(); }
  } countFrames{host, framesBegun};
  if (in.RandomValues) host.SetRandomValues(std::move(*in.RandomValues));
  TracedRandom traced(host, &writer);
  Game game(traced);
  TraceRecorder recorder(writer, game.Form.GameStarted);
  game.AttachSink(recorder);
  StopCause stopped = StopCause::InputEnded;
  try {
    stopped = game.Run();
  } catch (const RuntimeError& e) {
    throw RuntimeError("run-time error in frame " + std::to_string(host.Frame()) + ": " + e.what());
  } catch (const PlatformError&) {
    throw;
  } catch (const std::bad_alloc&) {
    throw RuntimeError("out of memory " + WhereInRun(host));
  } catch (const std::exception& e) {
    throw RuntimeError("unexpected failure " + WhereInRun(host) + ": " + e.what());
  }
  writer.End(stopped == StopCause::GameEnded ? "ended" : "input");
}

int Report(std::FILE* errors, int status, const std::string& what) {
  std::fprintf(errors, "starvolley-sim: %s\n", what.c_str());
  return status;
}

// Whether the trace went into a regular file, which a failed run may remove again; never a
// device such as /dev/null or /dev/full given as the trace.
bool IsRegularFile(std::FILE* file) {
  struct stat info {};
  return fstat(fileno(file), &info) == 0 && S_ISREG(info.st_mode);
}

// One file for two jobs would be destroyed: the trace would replace the script it is the trace
// of (and a failed run would then remove it). "-" is standard input or output, whatever file that
// is.
void RefuseSharedFiles(const SimArgs& parsed) {
  struct File {
    const char* Option;
    std::optional<std::string> Path;
    const char* Standard;  // what "-" stands for
  };
  const File files[] = {{"--input", parsed.Input, "/dev/stdin"},
                        {"--rnd", parsed.Rnd, "/dev/stdin"},
                        {"--trace", parsed.Trace, "/dev/stdout"}};
  const auto compared = [](const File& file) {
    return *file.Path == "-" ? std::string(file.Standard) : *file.Path;
  };
  for (std::size_t i = 0; i < std::size(files); ++i) {
    for (std::size_t j = i + 1; j < std::size(files); ++j) {
      const File& a = files[i];
      const File& b = files[j];
      if (a.Path && b.Path && NameSameFile(compared(a), compared(b))) {
        throw FileError(std::string(a.Option) + " and " + b.Option + " name the same file, " +
                        DisplayName(*a.Path) + "; give each a file of its own");
      }
    }
  }
}

int RunChecked(const std::vector<std::string>& args, std::FILE* errors) {
  SimArgs parsed;
  RunInputs in;
  std::string reading = "the command line";
  std::string resultLine;
  try {
    parsed = ParseSimArgs(args);
    if (parsed.Help || parsed.Version) {
      std::fputs((parsed.Help ? SimHelp() : SimVersion()).c_str(), stdout);
      return SimExit::Ok;
    }
    RefuseSharedFiles(parsed);
    reading = DisplayName(parsed.Input);
    const std::string text = ReadFileText(parsed.Input);
    // The verifier judges the text as a board would, whatever it holds; only a trace asked for
    // beside the result needs the script to be well formed.
    if (parsed.Result) {
      resultLine = ResultLine(VerifyRecording(text)) + "\n";
      if (!parsed.TraceGiven) {
        std::fputs(resultLine.c_str(), stdout);
        return std::fflush(stdout) == 0
                   ? SimExit::Ok
                   : Report(errors, SimExit::Platform, "cannot write the result");
      }
    }
    Recording script = ParseRecording(text, DisplayName(parsed.Input));
    in.Script = std::move(script.Frames);
    if (parsed.Frames && static_cast<uint64_t>(*parsed.Frames) < in.Script.size()) {
      in.Script.resize(static_cast<size_t>(*parsed.Frames));
    }
    if (parsed.Rnd) {
      reading = DisplayName(*parsed.Rnd);
      in.RandomValues = ParseRandomValues(ReadFileText(*parsed.Rnd), DisplayName(*parsed.Rnd));
    }
    // An explicit seed wins over a recording's; so do the listed values, which leave no use
    // for a seed.
    if (parsed.Seed) {
      in.Seed = *parsed.Seed;
    } else if (script.Seed && !parsed.Rnd) {
      in.Seed = *script.Seed;
    } else {
      in.Seed = SeedFromRealTime();
    }
  } catch (const UsageError& e) {
    return Report(errors, SimExit::BadInput, std::string(e.what()) + "; " + kUsage);
  } catch (const FileError& e) {
    return Report(errors, SimExit::BadInput, e.what());
  } catch (const std::bad_alloc&) {
    return Report(errors, SimExit::Runtime, "out of memory while reading " + reading);
  }

  const bool toStdout = parsed.Trace == "-";
  std::FILE* out = toStdout ? stdout : std::fopen(parsed.Trace.c_str(), "wb");
  if (!out) {
    return Report(errors, SimExit::BadInput,
                  parsed.Trace + ": cannot create the trace: " + std::strerror(errno));
  }
  const bool removable = !toStdout && IsRegularFile(out);
  int status = SimExit::Ok;
  int32_t framesBegun = 0;
  {
    TraceWriter writer(out);
    try {
      RunGame(std::move(in), writer, framesBegun);
    } catch (const RuntimeError& e) {
      status = Report(errors, SimExit::Runtime, e.what());
    } catch (const PlatformError& e) {
      status = Report(errors, SimExit::Platform, e.what());
    } catch (const std::bad_alloc&) {
      status = Report(errors, SimExit::Runtime, "out of memory during start-up");
    }
    if (!writer.Flush() && status == SimExit::Ok) {
      status =
          Report(errors, SimExit::Platform, TraceName(parsed.Trace) + ": cannot write the trace");
    }
  }
  if (!toStdout && std::fclose(out) != 0 && status == SimExit::Ok) {
    status = Report(errors, SimExit::Platform, parsed.Trace + ": cannot write the trace");
  }
  // A run that failed before its first frame has no trace worth keeping.
  if (status != SimExit::Ok && framesBegun == 0 && removable) std::remove(parsed.Trace.c_str());
  if (status == SimExit::Ok && !resultLine.empty()) {
    std::fputs(resultLine.c_str(), stdout);
    if (std::fflush(stdout) != 0)
      status = Report(errors, SimExit::Platform, "cannot write the result");
  }
  return status;
}
}  // namespace

int RunSim(const std::vector<std::string>& args, std::FILE* errors) {
  try {
    return RunChecked(args, errors);
  } catch (const std::bad_alloc&) {
    return Report(errors, SimExit::Runtime, "out of memory");
  } catch (const std::exception& e) {
    return Report(errors, SimExit::Runtime, std::string("unexpected failure: ") + e.what());
  } catch (...) {
    return Report(errors, SimExit::Runtime, "unexpected failure of an unknown kind");
  }
}
