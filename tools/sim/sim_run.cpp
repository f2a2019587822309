// The simulator's run. Without --rnd or --seed the generator is seeded from the real time, as
// the game seeds it from its clock, so two such runs differ; --seed N fixes the seed (and
// Randomize re-seeds with N), --rnd replaces the generator by the listed values.
#include "tools/sim/sim_run.h"

#include <cerrno>
#include <chrono>
#include <cstring>
#include <optional>
#include <utility>

#include "core/form1.h"
#include "platform/errors.h"
#include "platform/headless/headless_host.h"
#include "platform/sdl/sdl_image_loader.h"
#include "platform/services/dx8.h"
#include "platform/services/inputs.h"
#include "tools/sim/file_text.h"
#include "tools/sim/input_script.h"
#include "tools/sim/random_values.h"
#include "tools/sim/sim_args.h"
#include "tools/sim/sim_errors.h"
#include "tools/sim/trace_recorder.h"
#include "tools/sim/trace_writer.h"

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

RunInputs ReadInputs(const SimArgs& args) {
  RunInputs in;
  in.Script = ParseInputScript(ReadFileText(args.Input), DisplayName(args.Input));
  if (args.Frames && static_cast<uint64_t>(*args.Frames) < in.Script.size()) {
    in.Script.resize(static_cast<size_t>(*args.Frames));
  }
  if (args.Rnd)
    in.RandomValues = ParseRandomValues(ReadFileText(*args.Rnd), DisplayName(*args.Rnd));
  in.Seed = args.Seed ? *args.Seed : SeedFromRealTime();
  return in;
}

// The game, start-up and both loops, until it ends itself or the script runs out. The run-time
// error of the game passes through to the caller, with the trace so far written.
void RunGame(RunInputs in, TraceWriter& writer) {
  // The atlas is still loaded and checked, through SDL's BMP decoder; nothing is rasterised.
  SdlImageLoader images;
  HeadlessHost host(std::move(in.Script), in.Seed);
  host.ImageDecoder = &images;
  if (in.RandomValues) host.SetRandomValues(std::move(*in.RandomValues));
  Inputs inputs;
  DX8 dx8(host, inputs);
  Form1 form(dx8, inputs, host);
  TraceRecorder recorder(writer, host, form.GameStarted);
  dx8.AttachSink(recorder);
  host.OnRnd = [&writer](float value) { writer.Rnd(value); };
  try {
    form.Form_Load();
  } catch (const EndProgram&) {
    writer.End("ended");
    return;
  } catch (const EndOfInput&) {
  } catch (const RuntimeError& e) {
    throw RuntimeError("run-time error in frame " + std::to_string(host.Frame()) + ": " + e.what());
  }
  writer.End("input");
}

int Report(std::FILE* errors, int status, const std::string& what) {
  std::fprintf(errors, "starvolley-sim: %s\n", what.c_str());
  return status;
}
}  // namespace

int RunSim(const std::vector<std::string>& args, std::FILE* errors) {
  SimArgs parsed;
  RunInputs in;
  try {
    parsed = ParseSimArgs(args);
    if (parsed.Help || parsed.Version) {
      std::fputs((parsed.Help ? SimHelp() : SimVersion()).c_str(), stdout);
      return SimExit::Ok;
    }
    in = ReadInputs(parsed);
  } catch (const UsageError& e) {
    return Report(errors, SimExit::BadInput, std::string(e.what()) + "; " + kUsage);
  } catch (const FileError& e) {
    return Report(errors, SimExit::BadInput, e.what());
  }

  const bool toStdout = parsed.Trace == "-";
  std::FILE* out = toStdout ? stdout : std::fopen(parsed.Trace.c_str(), "wb");
  if (!out) {
    return Report(errors, SimExit::BadInput,
                  parsed.Trace + ": cannot create the trace: " + std::strerror(errno));
  }
  int status = SimExit::Ok;
  {
    TraceWriter writer(out);
    try {
      RunGame(std::move(in), writer);
    } catch (const RuntimeError& e) {
      status = Report(errors, SimExit::Runtime, e.what());
    } catch (const PlatformError& e) {
      status = Report(errors, SimExit::Platform, e.what());
    }
    if (!writer.Flush() && status == SimExit::Ok) {
      status =
          Report(errors, SimExit::Platform, DisplayName(parsed.Trace) + ": cannot write the trace");
    }
  }
  if (!toStdout && std::fclose(out) != 0 && status == SimExit::Ok) {
    status = Report(errors, SimExit::Platform, parsed.Trace + ": cannot write the trace");
  }
  return status;
}
