// The recent runs kept through the shell's real run of games on the headless host: each game
// played is a file the same as --record writes for it, a game left at its title leaves none, the
// oldest runs go once a new one has begun, and an unwritable folder or a full disk is one warning
// while every game plays on.
#include "shell/run_keeper.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "fake_window.h"
#include "hosts/headless/headless_host.h"
#include "hosts/sdl/sdl_image_loader.h"
#include "replay/play_recorder.h"
#include "replay/recording.h"
#include "shell/best_record.h"
#include "shell/game_shell.h"
#include "shell/settings.h"
#include "temp_folder.h"

namespace {
namespace fs = std::filesystem;

class ScriptedHost : public HeadlessHost {
 public:
  using HeadlessHost::HeadlessHost;
  std::function<void(int32_t frame)> AtFrame;
  void FrameStarting() override {
    HeadlessHost::FrameStarting();
    if (AtFrame) AtFrame(Frame());
  }
};

// Every game begins at one moment, so each after the first takes the next nth of its name.
const std::chrono::system_clock::time_point kMoment{std::chrono::milliseconds(1'798'994'776'123)};

// Three games in 45 frames: the first and the second begun (START on their third frame), the
// ship lost and played again; the third left at its title when the script ends.
struct ThreeGames {
  ThreeGames() : host(std::vector<FrameInput>(45), 7) {
    for (int first : {0, 15}) {
      host.Script()[first] = {-250, -200, false, false, false};
      host.Script()[first + 2].b0 = true;
    }
    host.ImageDecoder = &images;
  }

  // Runs the shell over keeper (over the host), with --record's recorder over both when record
  // is given; the forms of the games, as they were made.
  StopCause Run(RunKeeper& keeper, const std::optional<std::string>& record = std::nullopt) {
    std::optional<PlayRecorder> recorder;
    Host* under = &keeper;
    if (record) {
      under = &recorder.emplace(
          keeper, [] { return 7u; }, PlayRecorder::Files{record, std::nullopt}, warn);
    }
    GameShell shell(*under, window, store, Settings{}, std::nullopt, best);
    shell.OnNewGame([&](const NewGame& game) {
      keeper.BeginGame(game.Dx8, game.Form.GameStarted);
      if (recorder) recorder->BeginGame(game.Number, game.Dx8, game.Form.GameStarted);
      forms.push_back(&game.Form);
    });
    host.AtFrame = [&](int32_t frame) {
      if (frame == 10 || frame == 25) {
        EXPECT_TRUE(forms.back()->GameStarted) << frame;
        forms.back()->PlayerHP = 0;
      }
      if (frame == 15 || frame == 30) window.Give(ShellCommand::PlayAgain);
    };
    const StopCause stopped = shell.Run();
    keeper.Finish(stopped);
    if (recorder) recorder->Finish(stopped);
    return stopped;
  }

  SdlImageLoader images;
  ScriptedHost host;
  FakeWindow window;
  TempFolder saves;
  std::vector<std::string> warnings;
  WarningSink warn = [this](const std::string& text) { warnings.push_back(text); };
  SettingsStore store{saves.Path("config"), warn};
  BestStore best{"", warn};
  std::vector<Form1*> forms;
};

TEST(RunKeeperTest, EachGamePlayedIsKeptAsRecordWritesItAndOneLeftAtItsTitleIsNot) {
  ThreeGames games;
  const std::string folder = games.saves.Path("state/runs");
  // An old run, which goes when the second game begins: two are kept.
  fs::create_directories(folder);
  const std::string old = folder + "/run-2000-01-01-00-00-00-000.rec";
  WriteTestFile(old, "# starvolley recording: seed 1\n");
  RunKeeper keeper(
      games.host, [] { return 7u; }, RecentRuns(folder, 2), games.warn, [] { return kMoment; });
  EXPECT_EQ(games.Run(keeper, games.saves.Path("game.rec")), StopCause::InputEnded);
  ASSERT_EQ(games.forms.size(), 3u);
  EXPECT_EQ(games.host.Frame(), 45);

  const std::vector<std::string> kept = RecentRuns(folder, 2).List();
  ASSERT_EQ(kept, (std::vector<std::string>{folder + "/run-2027-01-03-16-46-16-123.rec",
                                            folder + "/run-2027-01-03-16-46-16-123_2.rec"}));
  // Line for line what --record wrote for the same games, which it keeps whether begun or not.
  EXPECT_EQ(ReadTestFile(kept[0]), ReadTestFile(games.saves.Path("game.rec")));
  EXPECT_EQ(ReadTestFile(kept[1]), ReadTestFile(games.saves.Path("game-2.rec")));
  EXPECT_EQ(ReadTestFile(kept[0]).rfind("# starvolley recording: seed 7\n", 0), 0u);
  EXPECT_TRUE(fs::exists(games.saves.Path("game-3.rec")));
  EXPECT_FALSE(fs::exists(folder + "/run-2027-01-03-16-46-16-123_3.rec"));
  EXPECT_TRUE(games.warnings.empty());
}

TEST(RunKeeperTest, AFolderThatCannotBeWrittenIsOneWarningAndEveryGamePlays) {
  ThreeGames games;
  WriteTestFile(games.saves.Path("state"), "not a folder\n");
  RunKeeper keeper(
      games.host, [] { return 7u; }, RecentRuns(games.saves.Path("state/runs"), 50), games.warn);
  EXPECT_EQ(games.Run(keeper, games.saves.Path("game.rec")), StopCause::InputEnded);
  EXPECT_EQ(games.forms.size(), 3u);
  EXPECT_EQ(games.host.Frame(), 45);
  ASSERT_EQ(games.warnings.size(), 1u);
  EXPECT_EQ(games.warnings[0].rfind(
                "recent run not kept: cannot create " + games.saves.Path("state/runs") + ": ", 0),
            0u)
      << games.warnings[0];
  // --record's files are untouched by it.
  EXPECT_FALSE(ReadTestFile(games.saves.Path("game-2.rec")).empty());
}

// A file-size limit stands in for a full disk: every write past it fails (SIGXFSZ ignored, as
// the game ignores it).
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    getrlimit(RLIMIT_FSIZE, &Saved_);
    OldHandler_ = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit = Saved_;
    limit.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &limit);
  }
  ~FileSizeLimit() {
    setrlimit(RLIMIT_FSIZE, &Saved_);
    std::signal(SIGXFSZ, OldHandler_);
  }
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;

 private:
  rlimit Saved_{};
  void (*OldHandler_)(int) = nullptr;
};

TEST(RunKeeperTest, AFullDiskIsOneWarningForTheWholeRunAndEveryGamePlays) {
  ThreeGames games;
  const std::string folder = games.saves.Path("state/runs");
  // Two older runs, all that are kept: runs the disk has no room for do not push them out.
  fs::create_directories(folder);
  const std::vector<std::string> older = {folder + "/run-2000-01-01-00-00-00-000.rec",
                                          folder + "/run-2000-01-01-00-00-00-001.rec"};
  for (const std::string& path : older) WriteTestFile(path, "# starvolley recording: seed 1\n");
  RunKeeper keeper(
      games.host, [] { return 7u; }, RecentRuns(folder, 2), games.warn);
  {
    // Room for each game's seed line and no more.
    const FileSizeLimit full(40);
    EXPECT_EQ(games.Run(keeper), StopCause::InputEnded);
  }
  EXPECT_EQ(games.forms.size(), 3u);
  EXPECT_EQ(games.host.Frame(), 45);
  ASSERT_EQ(games.warnings.size(), 1u);
  EXPECT_NE(games.warnings[0].find("cannot write the recording"), std::string::npos)
      << games.warnings[0];
  // Both games begun are kept as far as the disk had room, in whole lines that play, and the
  // older runs stay.
  const std::vector<std::string> kept = RecentRuns(folder, 50).List();
  ASSERT_EQ(kept.size(), 4u);
  EXPECT_EQ(kept[0], older[0]);
  EXPECT_EQ(kept[1], older[1]);
  for (const std::string& path : {kept[2], kept[3]}) {
    EXPECT_EQ(ParseRecording(ReadTestFile(path), path).Seed, 7u) << path;
  }
}
}  // namespace
