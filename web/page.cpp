// The page's runs, one animation frame at a time.
#include "web/page.h"

#include <emscripten/emscripten.h>

#include <cstdio>
#include <optional>
#include <utility>

#include "core/form1.h"
#include "hosts/web/web_audio.h"
#include "platform/errors.h"
#include "platform/files/read_file.h"
#include "platform/warnings.h"
#include "replay/play_recorder.h"
#include "replay/recording.h"
#include "shell/game_shell.h"
#include "shell/run_hosts.h"
#include "shell/theatre/theatre.h"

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
// The game under way has left its title: it is a run, which the page keeps for a reload.
EM_JS(void, TellGameBegan, (), {
  if (Module.svGameBegan) Module.svGameBegan();
});
EM_JS(void, TellReplay, (int replay), {
  if (Module.svReplay) Module.svReplay(replay != 0);
});
// What each part of an animation frame's work took, summed, for the figures
// (bench/web_figures.py): the sound's cues, the steps, the picture onto the canvas.
EM_JS(void, TellCueCost, (double milliseconds), {
  const cost = Module.svCost || (Module.svCost = {cues : 0, steps : 0, show : 0, ticks : 0});
  cost.cues += milliseconds;
});
EM_JS(void, TellStepCost, (double milliseconds), { Module.svCost.steps += milliseconds; });
EM_JS(void, TellTickCost, (double milliseconds), {
  Module.svCost.show += milliseconds;
  Module.svCost.ticks += 1;
});
EM_JS(void, TellRunStarted, (), {
  if (Module.svRunStarted) Module.svRunStarted();
});
// Where the replay theatre stands (length 0: none shows), for the page's test.
EM_JS(void, TellTheatre, (double position, double length, int paused), {
  Module.svTheatre = length > 0 ? {position : position, length : length, paused : !!paused} : null;
});
EM_JS(void, TellError, (const char* message), {
  if (Module.svError) Module.svError(UTF8ToString(message));
});
}  // namespace

struct Page::Run {
  std::optional<RunHosts> Hosts;
  std::optional<GameShell> Shell;
  std::string TracePath;
  const Form1* Form = nullptr;  // the game being played, watched for where its cursor is
  bool Began = false;           // its leaving the title has been told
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
    // A recording with its seed is watched in the theatre; a fast one (the time demo, the
    // test's traces), one given its random numbers or one without a seed plays straight.
    if (Options_.Replay && Options_.Seed && !Options_.Fast && !Options_.RandomValues) {
      plan.WatchSeed = Options_.Seed;
    }
    if (Options_.Trace) plan.Record->Trace = run.TracePath = name + ".trace";
  }
  RunHosts& hosts = run.Hosts.emplace(
      Host_, std::move(plan), [this] { return Host_.Seed(); }, StderrWarnings());
  GameShell& shell =
      run.Shell.emplace(hosts.Top(), Host_, Settings_, Settings_.Load(),
                        Host_.Fullscreen() ? WindowMode::Fullscreen : WindowMode::Windowed, Best_);
  // A replay watched at its own pace holds its last picture with "End of replay", as the
  // desktop's does; a fast one (the tests') ends at once.
  const bool replay = hosts.Replay() != nullptr;
  hosts.Attach(shell, replay && !Options_.Fast);
  Host_.TakePointerOnClick(!replay);
  TellReplay(replay ? 1 : 0);
  shell.OnNewGame([&run](const NewGame& game) {
    run.Form = &game.Form;
    run.Began = false;
    TellRecording(run.Hosts->Recorder()->RecordingName().c_str());
  });
  Sound_.Stage().HearRun(shell, Host_, false);
  shell.Start();
  TellRunStarted();
}

void Page::EndRun(StopCause stopped) {
  Over_ = true;
  Host_.RunOver();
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

void Page::TellCursor() {
  // The game's cursor is the mouse position it has summed, the picture's centre at 0, 0.
  const Form1* form = Run_->Form;
  if (!form) {
    Host_.TellCursor(std::nullopt, true);
    return;
  }
  constexpr double kCentreX = 400, kCentreY = 300;
  Host_.TellCursor(WebHost::Cursor{kCentreX + static_cast<double>(form->In.MouseX),
                                   kCentreY + static_cast<double>(form->In.MouseY)},
                   !form->GameStarted);
}

void Page::Tick() {
  const double cue = emscripten_get_now();
  Sound_.MakeNextCue();
  TellCueCost(emscripten_get_now() - cue);
  if (Over_) {
    if (RestartAsked_) StartRun();
    // The last picture stays, drawn again if the canvas was resized meanwhile.
    Host_.ShowOnCanvas();
    Sound_.Pump();
    return;
  }
  Host_.ReadPad();
  try {
    const double start = emscripten_get_now();
    double now = start;
    do {
      TellCursor();
      const std::optional<StopCause> stopped = Run_->Shell->Step();
      const double done = emscripten_get_now();
      StepMilliseconds_ += done - now;
      TellStepCost(done - now);
      ++Steps_;
      now = done;
      // Told before the run's end, so a game that began in its last frame is kept too.
      if (Run_->Form && Run_->Form->GameStarted && !Run_->Began) {
        Run_->Began = true;
        TellGameBegan();
      }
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
  if (!Over_) {
    const Theatre* theatre = Run_->Shell->TheatreShown();
    TellTheatre(theatre ? static_cast<double>(theatre->Engine().Position()) : 0,
                theatre ? static_cast<double>(theatre->Engine().Length()) : 0,
                theatre && theatre->Paused() ? 1 : 0);
  }
  const double shown = emscripten_get_now();
  Host_.ShowOnCanvas();
  TellTickCost(emscripten_get_now() - shown);
  Sound_.Pump();
}
