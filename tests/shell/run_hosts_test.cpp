// A run's hosts: each there only when asked for, stacked recorder over the recent runs' keeper
// over replay over listed random values over the machine, and a recording that cannot be made
// refused at once.
#include "shell/run_hosts.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "hosts/headless/headless_host.h"
#include "replay/file_error.h"
#include "tests/shell/temp_folder.h"

namespace {

// Drops every warning, so a warning raised while the hosts are built goes unnoticed by the tests
// that pass it.
const WarningSink kNoWarnings = [](const std::string&) {};

// With an empty plan Top() is the machine's own address, so no pass-through layer sits in between.
TEST(RunHosts, NothingAskedForLeavesTheMachineAlone) {
  HeadlessHost machine;
  RunHosts hosts(
      machine, RunPlan{}, [] { return 1u; }, kNoWarnings);
  EXPECT_EQ(&hosts.Top(), &machine);
  EXPECT_EQ(hosts.Replay(), nullptr);
  EXPECT_EQ(hosts.Recorder(), nullptr);
  EXPECT_EQ(hosts.Runs(), nullptr);
}

// Neither a replay nor a value list is asked for here. Top() being the recorder while Runs() is
// set shows that the keeper is never the outermost host when both are present.
TEST(RunHosts, TheRecentRunsAreKeptUnderTheRecorder) {
  TempFolder folder;
  HeadlessHost machine;
  RunPlan plan;
  plan.Record = PlayRecorder::Files{folder.Path("run.rec"), std::nullopt};
  plan.KeepRuns = RecentRuns(folder.Path("runs"), 50);
  RunHosts hosts(
      machine, std::move(plan), [] { return 1u; }, kNoWarnings);
  ASSERT_NE(hosts.Runs(), nullptr);
  EXPECT_EQ(&hosts.Top(), hosts.Recorder());
}

TEST(RunHosts, TheReplaysRecordsAndTheListedValuesComeThroughTheRecorder) {
  TempFolder folder;
  // The live and the recorded input differ in x, y and the first button, so a record read from the
  // machine could not pass for the replay's.
  const FrameInput live{9, 9, false, false, false};
  const FrameInput recorded{-3, 4, true, false, false};
  HeadlessHost machine({live, live}, 5);
  RunPlan plan;
  plan.RandomValues = std::vector<float>{0.25f};
  plan.Replay = std::vector<FrameInput>{recorded};
  plan.Record = PlayRecorder::Files{folder.Path("run.rec"), std::nullopt};
  RunHosts hosts(
      machine, std::move(plan), [] { return 5u; }, kNoWarnings);
  ASSERT_NE(hosts.Recorder(), nullptr);
  ASSERT_NE(hosts.Replay(), nullptr);
  EXPECT_EQ(&hosts.Top(), hosts.Recorder());
  hosts.Top().FrameStarting();
  EXPECT_EQ(hosts.Top().ReadFrameInput(), recorded);
  EXPECT_EQ(hosts.Top().Rnd(), 0.25f);
  // The list holds one value, yet a second draw gives 0.25 again: running past its end does not
  // fall through to the machine, whose count of drawn numbers stays 0.
  EXPECT_EQ(hosts.Top().Rnd(), 0.25f);
  EXPECT_EQ(machine.NumbersDrawn(), 0);
}

TEST(RunHosts, ARecordingThatCannotBeMadeIsRefusedAtOnce) {
  TempFolder folder;
  HeadlessHost machine;
  RunPlan plan;
  // Nothing creates the folder "missing", so the constructor itself has to throw, before any frame
  // is begun.
  plan.Record = PlayRecorder::Files{folder.Path("missing/run.rec"), std::nullopt};
  EXPECT_THROW(RunHosts(
                   machine, std::move(plan), [] { return 1u; }, kNoWarnings),
               FileError);
}

}  // namespace
