// RunHosts: the hosts a run puts between its shell and the machine, in the one order every
// program stacks them: the recorder of real play over the keeper of recent runs over a replay's
// input over listed random values over the machine (SdlHost, WebHost). Each is there only when
// the run asks for it; the shell goes over Top.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "platform/warnings.h"
#include "replay/listed_random.h"
#include "replay/play_recorder.h"
#include "replay/replay_input.h"
#include "services/frame_input.h"
#include "services/host.h"
#include "shell/recent_runs.h"
#include "shell/run_keeper.h"

class GameShell;

// What a run asks for beyond the player at the machine.
struct RunPlan {
  std::optional<std::vector<float>> RandomValues;  // a random file's values for Rnd
  std::optional<std::vector<FrameInput>> Replay;   // a recording's records for the player's
  std::optional<PlayRecorder::Files> Record;       // the recording and the trace of the play
  std::optional<RecentRuns> KeepRuns;              // where every game played is kept
};

class RunHosts {
 public:
  // seedOf tells the seed the machine's generator got, for the recording. The recorder makes its
  // first files here: one that cannot be made throws FileError naming it.
  RunHosts(Host& machine, RunPlan plan, std::function<uint32_t()> seedOf, const WarningSink& warn);
  RunHosts(const RunHosts&) = delete;
  RunHosts& operator=(const RunHosts&) = delete;

  // What the shell goes over.
  Host& Top() { return *Top_; }
  ReplayInput* Replay() { return Replay_ ? &*Replay_ : nullptr; }
  PlayRecorder* Recorder() { return Recorder_ ? &*Recorder_ : nullptr; }
  RunKeeper* Runs() { return Runs_ ? &*Runs_ : nullptr; }

  // Hooks the hosts to the run's shell, made over Top: each new game is recorded and kept, and a
  // replay is the shell's to play back (GameShell::PlayBack, holdAtEnd).
  void Attach(GameShell& shell, bool holdAtEnd);

 private:
  std::optional<ListedRandom> Random_;
  std::optional<ReplayInput> Replay_;
  std::optional<RunKeeper> Runs_;
  std::optional<PlayRecorder> Recorder_;
  Host* Top_;
};
