// The replay theatre in the shell, on the headless host: a take-over writes a recording that the
// simulator replays to the game's own trace, frame for frame, the watched frames included; and
// watching at any speed, with pauses and steps, writes nothing and ends on the same picture.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "fake_window.h"
#include "replay/file_text.h"
#include "replay/play_recorder.h"
#include "replay/recording.h"
#include "replay/theatre_input.h"
#include "shell/game_shell.h"
#include "shell/theatre/theatre.h"
#include "temp_folder.h"
#include "theatre_fixture.h"
#include "tools/sim/sim_run.h"

namespace {
using namespace theatre_test;

std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// The trace with the frames-per-second counter's number taken out: the player's frames run on
// the real clock.
std::string WithoutClock(const std::string& trace) {
  static const std::string kFps = "S 600 5 AAAAAAFF FPS: ";
  std::string out;
  out.reserve(trace.size());
  std::istringstream lines(trace);
  std::string line;
  while (std::getline(lines, line)) {
    out += line.compare(0, kFps.size(), kFps) == 0 ? kFps + "N" : line;
    out += '\n';
  }
  return out;
}

// The shell over the recorder over the theatre's link over the headless host, whose script is
// the player's live input (one record a shown frame while watching). Commands are given as the
// numbered picture is shown.
struct TheatreRun {
  SdlImageLoader images;
  HeadlessHost host;
  TheatreInput link{host};
  TempFolder files;
  std::optional<PlayRecorder> recorder;
  FakeWindow window;
  TempFolder config, state;
  const WarningSink warn = [](const std::string& text) { ADD_FAILURE() << text; };
  SettingsStore store{config.Path(), warn};
  BestStore best{state.Path(), warn};
  std::map<int, std::vector<ShellCommand>> commandsAt;
  std::function<void(GameShell&)> onPresent;
  uint32_t seed_;
  GameShell* running = nullptr;
  int shown = 0;

  explicit TheatreRun(std::vector<FrameInput> live, uint32_t seed = 99)
      : host(std::move(live), seed), seed_(seed) {
    host.ImageDecoder = &images;
    recorder.emplace(
        link, [this] { return link.TakenOverSeed().value_or(seed_); },
        PlayRecorder::Files{files.Path("game.rec"), files.Path("game.trace")}, warn);
    host.OnPresent = [this](const uint32_t*, int, int) {
      for (ShellCommand command : commandsAt[++shown]) window.Give(command);
      if (onPresent && running) onPresent(*running);
    };
  }
  // Without records: the player's own game.
  StopCause Watch(const std::vector<FrameInput>& records) {
    GameShell shell(*recorder, window, store, Settings{}, std::nullopt, best);
    running = &shell;
    shell.OnNewGame([this](const NewGame& game) {
      recorder->BeginGame(game.Number, game.Dx8, game.Form.GameStarted);
    });
    shell.UseTheatre(link, [this] { return link.TakenOverSeed().value_or(seed_); });
    if (!records.empty()) shell.Watch(records, kSeed);
    const StopCause stopped = shell.Run();
    running = nullptr;
    recorder->Finish(stopped);
    recorder.reset();
    return stopped;
  }
};

TEST(TheatreShell, ATakeOverIsRecordedSoTheSimulatorReplaysTheGameFrameForFrame) {
  const std::vector<FrameInput> watched = FightScript(3000);
  // The player takes the ship left and right in wider sweeps than the recording did.
  std::vector<FrameInput> live(300);
  for (size_t i = 0; i < live.size(); ++i) {
    live[i] = {(i / 40) % 2 == 0 ? 6 : -6, (i / 90) % 2 == 0 ? 1 : -1, i % 7 != 0, false, false};
  }
  TheatreRun run(live);
  // On ten seconds twice, a frame back: frame 1200, paused; then T.
  run.commandsAt[1] = {ShellCommand::TheatreOn, ShellCommand::TheatreOn,
                       ShellCommand::TheatreStepBack, ShellCommand::TheatreTakeOver};
  EXPECT_EQ(run.Watch(watched), StopCause::InputEnded);

  const std::string recording = ReadAll(run.files.Path("game.rec"));
  std::istringstream lines(recording);
  std::string line;
  std::getline(lines, line);
  EXPECT_EQ(line, "# starvolley recording: seed " + std::to_string(kSeed));
  // The watched records up to the frame shown, then the player's.
  for (int frame = 1; frame <= 1200; ++frame) {
    ASSERT_TRUE(std::getline(lines, line));
    const FrameInput& r = watched[static_cast<size_t>(frame - 1)];
    ASSERT_EQ(line,
              std::to_string(r.dx) + " " + std::to_string(r.dy) + " " + (r.b0 ? "1" : "0") + " 0 0")
        << "frame " << frame;
  }
  int playerFrames = 0;
  while (std::getline(lines, line)) ++playerFrames;
  EXPECT_GT(playerFrames, 250);

  const std::string simTrace = run.files.Path("sim.trace");
  ASSERT_EQ(RunSim({"--input", run.files.Path("game.rec"), "--trace", simTrace}, stderr), 0);
  const std::string game = WithoutClock(ReadAll(run.files.Path("game.trace")));
  const std::string sim = WithoutClock(ReadAll(simTrace));
  EXPECT_GT(game.size(), 100000u);
  EXPECT_TRUE(game == sim) << "the simulator's replay of the take-over is another game";
  // The watched part's frames ran on the theatre's clock, as the simulator's do: even their
  // counter agrees.
  const std::string rawGame = ReadAll(run.files.Path("game.trace"));
  const std::string rawSim = ReadAll(simTrace);
  const size_t frame1200 = rawSim.find("\nF 1201 ");
  ASSERT_NE(frame1200, std::string::npos);
  EXPECT_EQ(rawGame.substr(0, frame1200), rawSim.substr(0, frame1200));
}

TEST(TheatreShell, TheLastMomentsOfADefeatAreWatchedLeftAndTakenOverFrom) {
  // The player's own game: the ship sits under wave 1 without firing until it is lost, then
  // frames of the player's to come.
  std::vector<FrameInput> live(1800, FrameInput{4, 0, true, false, false});
  live[0] = {-250, -200, true, false, false};
  live[1] = {250, 200, false, false, false};
  for (size_t i = 2; i < 1400; ++i)
    live[i] = {((i - 2) / 100) % 2 == 0 ? 4 : -4, 0, false, false, false};
  SdlImageLoader images;
  HeadlessHost probeHost({}, 7);
  probeHost.ImageDecoder = &images;
  PixelSink probeScreen(probeHost.Glyphs());
  SeekEngine probe(probeHost, live, 7, probeScreen);
  probe.Scan();
  int64_t loss = 0;
  for (const TheatreMark& mark : probe.Marks()) {
    if (mark.What == TheatreMark::Kind::Loss) loss = mark.Frame;
  }
  ASSERT_GT(loss, 600);

  TheatreRun run(live, 7);
  int step = 0;
  int64_t shownAt = 0;
  int64_t takenAt = 0;
  run.onPresent = [&](GameShell& shell) {
    const Theatre* theatre = shell.TheatreShown();
    if ((step == 0 || step == 2) && shell.DefeatShowing()) {
      run.window.Give(ShellCommand::WatchLastMoments);
      ++step;
    } else if (step == 1 && theatre) {
      shownAt = theatre->Engine().Position();
      // Escape in the player's next record leaves the theatre, back to the defeat.
      run.host.Script()[static_cast<size_t>(run.host.Frame())].esc = true;
      ++step;
    } else if (step == 3 && theatre) {
      takenAt = theatre->Engine().Position();
      run.window.Give(ShellCommand::TheatreTakeOver);
      ++step;
    }
  };
  EXPECT_EQ(run.Watch({}), StopCause::InputEnded);
  EXPECT_EQ(step, 4);
  EXPECT_EQ(shownAt, loss - 600) << "the last moments begin ten seconds before the loss";
  EXPECT_EQ(takenAt, loss - 600);

  // The taken-over game is the run's second: its files are numbered so, and the simulator
  // replays its recording to its trace.
  const std::string recording = ReadAll(run.files.Path("game-2.rec"));
  std::istringstream lines(recording);
  std::string line;
  std::getline(lines, line);
  EXPECT_EQ(line, "# starvolley recording: seed 7");
  int frames = 0;
  while (std::getline(lines, line)) ++frames;
  EXPECT_GT(frames, takenAt);
  const std::string simTrace = run.files.Path("sim.trace");
  ASSERT_EQ(RunSim({"--input", run.files.Path("game-2.rec"), "--trace", simTrace}, stderr), 0);
  EXPECT_TRUE(WithoutClock(ReadAll(run.files.Path("game-2.trace"))) ==
              WithoutClock(ReadAll(simTrace)));
}

TEST(TheatreShell, WatchingAtAnySpeedWritesNothingAndEndsOnTheSamePicture) {
  const std::vector<FrameInput> watched = FightScript(300);
  struct Case {
    const char* what;
    std::vector<ShellCommand> atStart;
  };
  const Case cases[] = {
      {"1x", {}},
      {"16x",
       {ShellCommand::TheatreFaster, ShellCommand::TheatreFaster, ShellCommand::TheatreFaster,
        ShellCommand::TheatreFaster}},
      {"1/4x", {ShellCommand::TheatreSlower, ShellCommand::TheatreSlower}},
  };
  std::optional<std::vector<uint32_t>> first;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TheatreRun run(std::vector<FrameInput>(1400));
    // The recording watched, as a file is read for --replay.
    std::string text = RecordingLine(kSeed);
    for (const FrameInput& record : watched) {
      char line[kFrameLineBytes];
      text.append(line, FrameLine(record, line));
    }
    const std::string watchedFile = run.files.Path("watched.rec");
    std::ofstream(watchedFile, std::ios::binary) << text;
    const Recording recording = ParseRecording(ReadFileText(watchedFile), "watched.rec");
    run.commandsAt[1] = c.atStart;
    // A pause, three frames on, one back, play again; later a step back while playing.
    run.commandsAt[20] = {ShellCommand::TheatrePlayPause, ShellCommand::TheatreStepOn,
                          ShellCommand::TheatreStepOn,    ShellCommand::TheatreStepOn,
                          ShellCommand::TheatreStepBack,  ShellCommand::TheatrePlayPause};
    run.commandsAt[30] = {ShellCommand::TheatreStepBack, ShellCommand::TheatrePlayPause};
    EXPECT_EQ(run.Watch(recording.Frames), StopCause::InputEnded);
    EXPECT_EQ(ReadAll(watchedFile), text) << "the recording watched changed";
    EXPECT_EQ(ReadAll(run.files.Path("game.rec")), "") << "watching recorded something";
    // The picture above the timeline (whose speed differs), "End of replay" over it.
    std::vector<uint32_t> last(run.host.LastFrame().begin(),
                               run.host.LastFrame().begin() + 800 * 548);
    if (!first) {
      first = last;
    } else {
      EXPECT_TRUE(last == *first) << "the last picture differs from 1x's";
    }
  }
}
}  // namespace
