// A run's hosts stacked in their one order, and hooked to its shell.
#include "shell/run_hosts.h"

#include <utility>

#include "shell/game_shell.h"

// Stacks the optional hosts on the machine, each wrapping the Top_ before it, so the order of
// these lines is the order of the calls. The keeper copies seedOf; only the recorder, built last,
// may move it. Attach then hooks them to the shell.
RunHosts::RunHosts(Host& machine, RunPlan plan, std::function<uint32_t()> seedOf,
                   const WarningSink& warn)
    : Top_(&machine) {
  if (plan.RandomValues) Top_ = &Random_.emplace(*Top_, std::move(*plan.RandomValues));
  if (plan.Replay) Top_ = &Replay_.emplace(*Top_, std::move(*plan.Replay));
  if (plan.KeepRuns) Top_ = &Runs_.emplace(*Top_, seedOf, std::move(*plan.KeepRuns), warn);
  if (plan.Record) Top_ = &Recorder_.emplace(*Top_, std::move(seedOf), *plan.Record, warn);
}

// The callbacks hold this, so these hosts must outlive the shell's last new game.
void RunHosts::Attach(GameShell& shell, bool holdAtEnd) {
  if (Recorder_) {
    shell.OnNewGame([this](const NewGame& game) {
      Recorder_->BeginGame(game.Number, game.Dx8, game.Form.GameStarted);
    });
  }
  if (Runs_) {
    shell.OnNewGame(
        [this](const NewGame& game) { Runs_->BeginGame(game.Dx8, game.Form.GameStarted); });
  }
  if (Replay_) shell.PlayBack(*Replay_, holdAtEnd);
}
