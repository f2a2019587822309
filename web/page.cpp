// The page's runs, one animation frame at a time.
#include "web/page.h"

#include <emscripten/emscripten.h>

#include <cstdio>
#include <optional>
#include <utility>

#include "hosts/web/web_audio.h"
#include "platform/errors.h"
#include "platform/files/read_file.h"
#include "platform/warnings.h"
#include "replay/play_recorder.h"
#include "replay/recording.h"
#include "shell/game_shell.h"
#include "shell/run_hosts.h"

namespace {
// Where the page keeps its files in its memory; page.js mirrors the saved ones into the page's
// storage.
constexpr const char* kConfigFolder = "/saved/config";
constexpr const char* kStateFolder = "/saved/state";
constexpr const char* kRecordings = "/recordings";
// A fast replay's share of each animation frame, in milliseconds.
constexpr double kFastBudget = 12.0;

EM_JS(void, TellRecording, (const char* path), {
  if (Module.svRecording) Module.svRecording(UTF8ToString(path));
});
EM_JS(void, TellRunOver, (const char* trace, int traced, int steps, double milliseconds), {
  Module.svSteps = {steps : steps, milliseconds : milliseconds};
  if (Module.svRunOver) Module.svRunOver(traced ? UTF8ToString(trace) : null);
});
EM_JS(void, TellRunStarted, (), {
  if (Module.svRunStarted) Module.svRunStarted();
});
EM_JS(void, TellError, (const char* message), {
  if (Module.svError) Module.svError(UTF8ToString(message));
});
}  // namespace

struct Page::Run {
  std::optional<RunHosts> Hosts;
  std::optional<GameShell> Shell;
  std::string TracePath;
};

Page::Page(PageOptions options)
    : Options_(std::move(options)),
      Host_("#canvas"),
      Settings_(kConfigFolder, StderrWarnings()),
      Best_(kStateFolder, StderrWarnings()) {
  Host_.OnRestart([this] { RestartAsked_ = true; });
  Host_.OnFirstGesture([] { WebAudio::Resume(); });
  StartRun();
}

Page::~Page() = default;

void Page::StartRun() {
  ++Runs_;
  Over_ = false;
  Host_.ForgetCommands();
  RestartAsked_ = false;
  Run_ = std::make_unique<Run>();
  Run& run = *Run_;
  // Only the page's first run plays what its address asked for; a run after it is the player's.
  const bool asked = Runs_ == 1;
  if (asked && Options_.Seed) Host_.FixSeed(*Options_.Seed);
  // Every run is recorded in the page's memory; the first plays what the address asked for.
  const std::string name = std::string(kRecordings) + "/run-" + std::to_string(Runs_);
  RunPlan plan;
  plan.Record = PlayRecorder::Files{name + ".rec", std::nullopt};
  if (asked) {
    plan.RandomValues = Options_.RandomValues;
    plan.Replay = Options_.Replay;
    if (Options_.Trace) plan.Record->Trace = run.TracePath = name + ".trace";
  }
  RunHosts& hosts = run.Hosts.emplace(
      Host_, std::move(plan), [this] { return Host_.Seed(); }, StderrWarnings());
  GameShell& shell =
      run.Shell.emplace(hosts.Top(), Host_, Settings_, Settings_.Load(),
                        Host_.Fullscreen() ? WindowMode::Fullscreen : WindowMode::Windowed, Best_);
  hosts.Attach(shell, false);
  shell.OnNewGame(
      [&run](const NewGame&) { TellRecording(run.Hosts->Recorder()->RecordingName().c_str()); });
  Sound_.Stage().HearRun(shell, Host_, false);
  shell.Start();
  TellRunStarted();
}

void Page::EndRun(StopCause stopped) {
  Over_ = true;
  Run& run = *Run_;
  run.Hosts->Recorder()->Finish(stopped);
  std::string trace;
  if (!run.TracePath.empty()) {
    const FileRead read = ReadRegularFile(run.TracePath, std::size_t{1} << 30);
    trace = read.Ok ? read.Data : std::string();
  }
  TellRunOver(trace.c_str(), run.TracePath.empty() ? 0 : 1, Steps_, StepMilliseconds_);
  Steps_ = 0;
  StepMilliseconds_ = 0;
  RestartAsked_ = false;
}

void Page::Tick() {
  Sound_.MakeNextCue();
  if (Over_) {
    if (RestartAsked_) StartRun();
    return;
  }
  Host_.ReadPad();
  try {
    const double start = emscripten_get_now();
    double now = start;
    do {
      const std::optional<StopCause> stopped = Run_->Shell->Step();
      const double done = emscripten_get_now();
      StepMilliseconds_ += done - now;
      ++Steps_;
      now = done;
      if (stopped) {
        EndRun(*stopped);
        break;
      }
    } while (Options_.Fast && Runs_ == 1 && now - start < kFastBudget);
  } catch (const PlatformError& e) {
    Over_ = true;
    TellError(e.what());
  } catch (const RuntimeError& e) {
    Over_ = true;
    TellError(e.what());
  }
  Host_.ShowOnCanvas();
}
