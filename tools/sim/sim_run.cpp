// The simulator's run. Without --rnd or --seed the generator is seeded from a recording's seed
// line, or else from the real time, as the game seeds it from its clock, so two such runs
// differ; --seed N fixes the seed (and Randomize re-seeds with N), --rnd replaces the generator
// by the listed values.
#include "tools/sim/sim_run.h"

#include <unistd.h>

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
#include "platform/files/line_file.h"
#include "platform/files/quoted_excerpt.h"
#include "platform/files/same_file.h"
#include "platform/files/standard_descriptors.h"
#include "replay/file_text.h"
#include "replay/listed_random.h"
#include "replay/random_values.h"
#include "replay/recording.h"
#include "replay/trace_recorder.h"
#include "replay/trace_writer.h"
#include "replay/traced_random.h"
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

// The R lines of the trace, and the run's end once the trace cannot be written: nothing more of
// the run could be told, so the next frame does not start and the failure is reported.
class TraceUntilItFails final : public TracedRandom {
 public:
  TraceUntilItFails(Host& inner, TraceWriter& writer)
      : TracedRandom(inner, &writer), Writer_(writer) {}
  void FrameStarting() override {
    if (Writer_.Failed()) throw EndProgram{StopCause::InputEnded};
    Inner_.FrameStarting();
  }

 private:
  TraceWriter& Writer_;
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
  ListedRandom listed(host, in.RandomValues ? std::move(*in.RandomValues) : std::vector<float>{});
  TraceUntilItFails traced(listed, writer);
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

// A trace that cannot be written (a full disk, a reader gone from the pipe): the file keeps its
// whole lines, and the run says why it stopped.
int TraceFailed(std::FILE* errors, const SimArgs& parsed, const LineFile& out) {
  return Report(errors, SimExit::Platform,
                TraceName(parsed.Trace) + ": cannot write the trace: " +
                    std::strerror(out.Error()) + "; the run stopped there");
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

int RunChecked(const std::vector<std::string>& args, std::FILE* errors, bool standardOutputClosed) {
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
    // An explicit seed wins over a recording's, as in the game; listed values leave no use for
    // a recording's seed.
    const std::optional<uint32_t> seed =
        SeedToPlay(parsed.Seed, parsed.Rnd ? std::nullopt : script.Seed);
    in.Seed = seed ? *seed : SeedFromRealTime();
  } catch (const UsageError& e) {
    return Report(errors, SimExit::BadInput, std::string(e.what()) + "; " + kUsage);
  } catch (const FileError& e) {
    return Report(errors, SimExit::BadInput, e.what());
  } catch (const std::bad_alloc&) {
    return Report(errors, SimExit::Runtime, "out of memory while reading " + reading);
  }

  const bool toStdout = parsed.Trace == "-";
  if (standardOutputClosed && (toStdout || StandardOutputNamed(parsed.Trace) == 1)) {
    return Report(errors, SimExit::BadInput,
                  "standard output is closed: the trace has nowhere to go (--trace FILE)");
  }
  LineFile out =
      toStdout ? LineFile::Borrow(STDOUT_FILENO) : LineFile(parsed.Trace, LineFile::Mode::Replace);
  if (!out.Open()) {
    const std::string name = QuoteFileName(parsed.Trace);
    return Report(
        errors, SimExit::BadInput,
        out.Refused() == LineFile::Refusal::Busy
            ? name + ": another program is writing this trace; give each a file of its own"
            : name + ": cannot create the trace: " + std::strerror(out.Error()));
  }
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
    if (status != SimExit::Ok && framesBegun == 0) {
      // A run that failed before its first frame has no trace worth keeping: none of it is
      // written, so an old trace stays as it was and one made for this run goes again.
      writer.Drop();
    } else if (!writer.Flush() && status == SimExit::Ok) {
      status = TraceFailed(errors, parsed, out);
    }
  }
  if (!out.Close() && status == SimExit::Ok) status = TraceFailed(errors, parsed, out);
  // Should start-up have filled the buffer, what it wrote goes.
  if (status != SimExit::Ok && framesBegun == 0 && !toStdout && out.Regular() && out.Begun()) {
    std::remove(parsed.Trace.c_str());
  }
  if (status == SimExit::Ok && !resultLine.empty()) {
    std::fputs(resultLine.c_str(), stdout);
    if (std::fflush(stdout) != 0)
      status = Report(errors, SimExit::Platform, "cannot write the result");
  }
  return status;
}
}  // namespace

int RunSim(const std::vector<std::string>& args, std::FILE* errors, bool standardOutputClosed) {
  try {
    return RunChecked(args, errors, standardOutputClosed);
  } catch (const std::bad_alloc&) {
    return Report(errors, SimExit::Runtime, "out of memory");
  } catch (const std::exception& e) {
    return Report(errors, SimExit::Runtime, std::string("unexpected failure: ") + e.what());
  } catch (...) {
    return Report(errors, SimExit::Runtime, "unexpected failure of an unknown kind");
  }
}
