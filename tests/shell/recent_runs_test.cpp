// The runs folder: names that sort as the games began and never clash, only the game's own files
// listed and pruned, the oldest first, and "last", "last-2", ... found or refused in one line.
#include "shell/recent_runs.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <climits>
#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "replay/file_error.h"
#include "temp_folder.h"

namespace {
namespace fs = std::filesystem;
using std::chrono::milliseconds;
using std::chrono::system_clock;

// 2027-01-03 16:46:16.123 UTC, and a moment as many milliseconds later.
system_clock::time_point At(int64_t later = 0) {
  // A fixed moment keeps the expected names the same on each run. A negative later goes back in
  // time: At(-86'400'000) is the same time one day before.
  return system_clock::time_point(milliseconds(1'798'994'776'123 + later));
}

// Keeps the order of the paths and drops their folder, so a listing can be compared with what
// RunFileName gives.
std::vector<std::string> Names(const std::vector<std::string>& paths) {
  std::vector<std::string> names;
  for (const std::string& path : paths) names.push_back(fs::path(path).filename().string());
  return names;
}

TEST(RecentRunsTest, NamesTellTheMomentInUtcAndSortAsTheGamesBegan) {
  // The first run of a moment has no suffix; from the second on, the number follows an underscore.
  EXPECT_EQ(RunFileName(At(), 1), "run-2027-01-03-16-46-16-123.rec");
  EXPECT_EQ(RunFileName(At(), 2), "run-2027-01-03-16-46-16-123_2.rec");
  EXPECT_EQ(RunFileName(system_clock::time_point(), 1), "run-1970-01-01-00-00-00-000.rec");
  // Taking off the 123 and adding 999 gives the last millisecond of the same second, so the
  // seconds must stay at 16.
  EXPECT_EQ(RunFileName(At(-123 + 999), 1), "run-2027-01-03-16-46-16-999.rec");

  // Made out of order; listed by the moment, and by nth within one (10 after 9, not after 1).
  const TempFolder temp;
  // Sorting the names as plain text would fail here, as _10 comes before _2 and _9 in that order.
  // The number has to be compared as a number.
  const std::vector<std::string> inOrder = {
      RunFileName(At(-86'400'000), 1),
      RunFileName(At(), 1),
      RunFileName(At(), 2),
      RunFileName(At(), 9),
      RunFileName(At(), 10),
      RunFileName(At(1), 1),
  };
  // Written newest first, so a listing in the order the files were made would come out backwards.
  for (auto name = inOrder.rbegin(); name != inOrder.rend(); ++name) {
    WriteTestFile(temp.Path(*name), "");
  }
  EXPECT_EQ(Names(RecentRuns(temp.Path(), 50).List()), inOrder);
}

TEST(RecentRunsTest, TwoGamesBegunInOneMillisecondEachGetAFileOfTheirOwn) {
  const TempFolder temp;
  // Nothing here makes state or runs beforehand, so both levels must be created on the way to the
  // first file.
  const RecentRuns runs(temp.Path("state/runs"), 50);
  const RecentRuns::Made first = runs.Create(At());
  ASSERT_EQ(first.Error, "");
  EXPECT_EQ(first.Path, temp.Path("state/runs/run-2027-01-03-16-46-16-123.rec"));
  // Another program's file of the same moment, already written: it is left as it is.
  WriteTestFile(temp.Path("state/runs/run-2027-01-03-16-46-16-123_2.rec"), "theirs\n");
  // The plain name and _2 are both taken by now, so the search for a free number has to go on to
  // _3 without opening the other file for writing.
  const RecentRuns::Made second = runs.Create(At());
  ASSERT_EQ(second.Error, "");
  EXPECT_EQ(second.Path, temp.Path("state/runs/run-2027-01-03-16-46-16-123_3.rec"));
  EXPECT_EQ(ReadTestFile(temp.Path("state/runs/run-2027-01-03-16-46-16-123_2.rec")), "theirs\n");
  // A run is known by its name alone, so the other program's _2 file is counted too.
  EXPECT_EQ(runs.List().size(), 3u);
}

TEST(RecentRunsTest, TwoProgramsMakingRunsAtOnceNeverShareAFile) {
  const TempFolder temp;
  constexpr int kEach = 100;
  std::vector<std::string> made[2];
  // Each thread has its own RecentRuns, as two programs would, so only the file system can keep
  // them apart. Each also fills its own vector, which therefore needs no lock.
  const auto play = [&temp](std::vector<std::string>& paths) {
    const RecentRuns runs(temp.Path("runs"), 50);
    // All 200 calls ask for the same moment, so they compete for the same numbers all the way up.
    for (int i = 0; i < kEach; ++i) paths.push_back(runs.Create(At()).Path);
  };
  std::thread first(play, std::ref(made[0]));
  std::thread second(play, std::ref(made[1]));
  first.join();
  second.join();
  std::set<std::string> all(made[0].begin(), made[0].end());
  all.insert(made[1].begin(), made[1].end());
  all.erase("");
  // A path handed out twice, or a Create that failed, would leave fewer than 200 here.
  EXPECT_EQ(all.size(), 2u * kEach);
  // The 50 given to the constructor limits neither Create nor List: all 200 files are still there
  // until Prune is called.
  EXPECT_EQ(RecentRuns(temp.Path("runs"), 50).List().size(), 2u * kEach);
}

TEST(RecentRunsTest, AFolderThatCannotBeMadeIsAnErrorNotAFile) {
  const TempFolder temp;
  // A plain file in the place of a parent folder stops the creation whatever the user's
  // permissions are.
  WriteTestFile(temp.Path("state"), "a file where the state folder should be\n");
  const RecentRuns::Made made = RecentRuns(temp.Path("state/runs"), 50).Create(At());
  EXPECT_EQ(made.Path, "");
  // Only the start of the message is checked; the text after the folder's name is left open.
  EXPECT_EQ(made.Error.rfind("cannot create " + temp.Path("state/runs"), 0), 0u) << made.Error;
}

TEST(RecentRunsTest, PruningRemovesTheOldestRunsAndNothingElse) {
  const TempFolder temp;
  std::vector<std::string> runs;
  // One second apart and oldest first, so runs[0] is the first that pruning should take.
  for (int i = 0; i < 5; ++i) runs.push_back(RunFileName(At(i * 1000), 1));
  for (const std::string& name : runs) WriteTestFile(temp.Path(name), "");
  // Not runs, though some look like one: the player's own notes, a damaged name, a folder and a
  // link bearing a run's name.
  const std::vector<std::string> others = {
      "notes.txt", "run-2027-01-03.rec", "run-2027-01-03-16-46-16-12x.rec",
      "run-2027-01-03-16-46-16-123_02.rec", "run-2027-01-03-16-46-16-123_1.rec"};
  // The last two names are refused for their numbers: _02 has a leading zero, and _1 is never
  // written because the first run has no suffix.
  for (const std::string& name : others) WriteTestFile(temp.Path(name), "");
  // The folder and the link are dated before all the runs, so they would be the first to go if
  // pruning went by name alone.
  fs::create_directory(temp.Path(RunFileName(At(-5000), 1)));
  fs::create_symlink(temp.Path("notes.txt"), temp.Path(RunFileName(At(-4000), 1)));

  // Five runs with three to keep: runs[0] and runs[1] go.
  RecentRuns(temp.Path(), 3).Prune();
  EXPECT_EQ(Names(RecentRuns(temp.Path(), 3).List()),
            (std::vector<std::string>{runs[2], runs[3], runs[4]}));
  for (const std::string& name : others) EXPECT_TRUE(fs::exists(temp.Path(name))) << name;
  EXPECT_TRUE(fs::is_directory(temp.Path(RunFileName(At(-5000), 1))));
  EXPECT_TRUE(fs::is_symlink(temp.Path(RunFileName(At(-4000), 1))));

  // Fewer than kept: nothing goes; a missing folder lists nothing and prunes without a fault.
  RecentRuns(temp.Path(), 50).Prune();
  EXPECT_EQ(RecentRuns(temp.Path(), 50).List().size(), 3u);
  RecentRuns(temp.Path("none"), 1).Prune();
  EXPECT_TRUE(RecentRuns(temp.Path("none"), 1).List().empty());
}

TEST(RecentRunsTest, LastAndLastNAreRunsAndEveryOtherNameIsAFile) {
  const struct {
    const char* Name;
    std::optional<int> Number;
  } cases[] = {
      {"last", 1},
      {"last-1", 1},
      {"last-2", 2},
      {"last-50", 50},
      {"last-99999999999999999999", INT_MAX},
      {"last-0", std::nullopt},
      {"last-02", std::nullopt},
      {"last-", std::nullopt},
      {"last-2x", std::nullopt},
      {"last--2", std::nullopt},
      {"Last", std::nullopt},
      {"./last", std::nullopt},
      {"last.rec", std::nullopt},
      {"", std::nullopt},
  };
  // A number too big for an int is held at INT_MAX and still means a recent run. Other spellings,
  // such as a leading zero or a capital, are left to be file names, and ./last is a way to name a
  // file called last.
  for (const auto& c : cases) EXPECT_EQ(RecentRunNumber(c.Name), c.Number) << c.Name;
}

TEST(RecentRunsTest, ARecentRunIsFoundNewestFirstOrRefusedInOneLine) {
  const TempFolder temp;
  const std::string folder = temp.Path("runs");
  // Gives the error's text, or "found" when nothing was thrown, so a missing refusal shows up as a
  // plain mismatch.
  const auto refused = [&](const std::string& name, const std::string& state) {
    try {
      FindRecentRun(name, state);
    } catch (const FileError& e) {
      return std::string(e.what());
    }
    return std::string("found");
  };
  EXPECT_EQ(refused("last", temp.Path()), "'last': no recent runs in " + folder + " yet");
  EXPECT_EQ(refused("last", ""),
            "'last': no recent runs are kept without a state folder (HOME and XDG_STATE_HOME are "
            "not set)");

  fs::create_directory(folder);
  WriteTestFile(folder + "/" + RunFileName(At(), 1), "");
  EXPECT_EQ(refused("last-2", temp.Path()), "'last-2': there is only 1 run in " + folder);
  WriteTestFile(folder + "/" + RunFileName(At(), 2), "");
  WriteTestFile(folder + "/" + RunFileName(At(-1), 1), "");
  // The oldest run was written last, so the files' own times would give the wrong answer. The
  // order comes from the names: nth 2 of the moment, then nth 1, then the millisecond before.
  EXPECT_EQ(FindRecentRun("last", temp.Path()), folder + "/" + RunFileName(At(), 2));
  EXPECT_EQ(FindRecentRun("last-1", temp.Path()), folder + "/" + RunFileName(At(), 2));
  EXPECT_EQ(FindRecentRun("last-2", temp.Path()), folder + "/" + RunFileName(At(), 1));
  EXPECT_EQ(FindRecentRun("last-3", temp.Path()), folder + "/" + RunFileName(At(-1), 1));
  EXPECT_EQ(refused("last-4", temp.Path()), "'last-4': there are only 3 runs in " + folder);
  // The number is capped for the search, but the message repeats the name as it was typed.
  EXPECT_EQ(refused("last-99999999999999999999", temp.Path()),
            "'last-99999999999999999999': there are only 3 runs in " + folder);
}
TEST(RecentRunsTest, ReplayingARecentRunRefusesATraceIntoIt) {
  const TempFolder temp;
  fs::create_directory(temp.Path("runs"));
  const std::string run = temp.Path("runs/" + RunFileName(At(), 1));
  WriteTestFile(run, "# starvolley recording: seed 1\n");
  // A file's name is the command line's to check: it is given back as it is.
  EXPECT_EQ(ReplayFile("game.rec", "game.rec", temp.Path()), "game.rec");
  EXPECT_EQ(ReplayFile("last", std::nullopt, temp.Path()), run);
  EXPECT_EQ(ReplayFile("last", temp.Path("trace"), temp.Path()), run);
  fs::create_symlink(run, temp.Path("link"));
  // Three ways to reach the same recording: its own path, a path with a detour through .., and a
  // link. Comparing the paths as text would catch only the first.
  for (const std::string& trace :
       {run, temp.Path("runs/../runs/") + RunFileName(At(), 1), temp.Path("link")}) {
    EXPECT_THROW(ReplayFile("last", trace, temp.Path()), FileError) << trace;
  }
  // The recording still has its line, so none of the refused traces emptied it first.
  EXPECT_EQ(ReadTestFile(run), "# starvolley recording: seed 1\n");
}
}  // namespace
