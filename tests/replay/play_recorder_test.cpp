// The recorder of real play on the headless host, driven frame by frame as the drawing services
// drive it: the recording's seed line and one line per frame read, the trace's END line for each
// way a game ends, the files of a game played again (never over an existing file), a file that
// cannot be made or that another game is writing, a start that fails, and a full disk.
#include "replay/play_recorder.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "hosts/headless/headless_host.h"
#include "platform/errors.h"
#include "replay/file_error.h"
#include "replay/recording.h"
#include "services/inputs.h"

namespace {
namespace fs = std::filesystem;

std::string Slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// The headless host, whose window may be closed as a frame's events are handled.
class ClosingHost : public HeadlessHost {
 public:
  using HeadlessHost::HeadlessHost;
  int CloseInDoEventsOf = 0;  // the frame after which the window closes
  int CloseInReadOf = 0;      // the frame whose record is never read
  void DoEvents() override {
    if (Frame() == CloseInDoEventsOf) throw EndProgram{StopCause::WindowClosed};
  }
  FrameInput ReadFrameInput() override {
    if (Frame() == CloseInReadOf) throw EndProgram{StopCause::WindowClosed};
    return HeadlessHost::ReadFrameInput();
  }
};

class Recorder : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "starvolley-rec.XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
  }
  void TearDown() override { fs::remove_all(dir_); }
  std::string Path(const std::string& name) const { return dir_ + "/" + name; }

  // One game on recorder: start-up's Randomize and a draw, then frames as DX8 runs them until
  // the host ends the program or frames have run; then the game's own end when endsItself,
  // else a frame start that goes no further. Returns how the game stopped.
  static StopCause PlayGame(PlayRecorder& recorder, int number, int frames, bool endsItself) {
    Inputs inputs;
    DX8 dx8(recorder, inputs);
    const bool started = false;
    recorder.BeginGame(number, dx8, started);
    recorder.Randomize();
    recorder.Rnd();
    try {
      for (int i = 0; i < frames; ++i) {
        dx8.BeginFrame(0);
        dx8.EndFrame();
        recorder.DoEvents();
      }
      if (endsItself) throw EndProgram{};
      // The next frame starts and the shell cuts it short (play again, Quit from the pause).
      recorder.FrameStarting();
    } catch (const EndProgram& end) {
      return end.Cause;
    }
    return StopCause::PlayerQuit;
  }

  std::vector<std::string> warnings_;
  std::function<void(const std::string&)> warn_ = [this](const std::string& text) {
    warnings_.push_back(text);
  };
  std::string dir_;
};

TEST_F(Recorder, WritesTheSeedAndEachFrameReadAndEndsAsTheGameDid) {
  const std::vector<FrameInput> script = {{3, -4, true, false, false}, {0, 0, false, true, true}};
  ClosingHost host(script, 77);
  {
    PlayRecorder recorder(
        host, [] { return 77u; }, {Path("r.rec"), Path("r.trace")}, warn_);
    recorder.Finish(PlayGame(recorder, 1, 2, true));
  }
  EXPECT_EQ(Slurp(Path("r.rec")), "# starvolley recording: seed 77\n3 -4 1 0 0\n0 0 0 1 1\n");
  const std::string trace = Slurp(Path("r.trace"));
  EXPECT_EQ(trace.substr(0, 2), "R ");
  EXPECT_NE(trace.find("\nF 1 T\nK 0\nF 2 T\nK 1\nEND ended\n"), std::string::npos) << trace;
  EXPECT_TRUE(warnings_.empty());
}

// A game left from outside, at a frame start or as the window closes, ends as a script that
// runs out: END input, and no F line for a frame whose record was never read.
TEST_F(Recorder, EndsFromOutsideAreTheEndOfInput) {
  const struct {
    const char* what;
    int closeInDoEventsOf, closeInReadOf;
    const char* tail;
  } cases[] = {
      {"closed between frames", 2, 0, "F 2 T\nK 0\nEND input\n"},
      {"closed as frame 2 reads its record", 0, 2, "F 1 T\nK 0\nEND input\n"},
      {"left at the start of frame 3 (Quit from the pause)", 0, 0, "F 2 T\nK 0\nEND input\n"},
  };
  for (const auto& c : cases) {
    ClosingHost host(std::vector<FrameInput>(5), 1);
    host.CloseInDoEventsOf = c.closeInDoEventsOf;
    host.CloseInReadOf = c.closeInReadOf;
    {
      PlayRecorder recorder(
          host, [] { return 1u; }, {std::nullopt, Path("t")}, warn_);
      recorder.Finish(PlayGame(recorder, 1, 2, false));
    }
    const std::string trace = Slurp(Path("t"));
    const std::string tail = c.tail;
    ASSERT_GE(trace.size(), tail.size()) << c.what;
    EXPECT_EQ(trace.substr(trace.size() - tail.size()), tail) << c.what << "\n" << trace;
  }
}

TEST_F(Recorder, EachGameOfARunHasItsOwnFiles) {
  ClosingHost host(std::vector<FrameInput>(10), 5);
  {
    PlayRecorder recorder(
        host, [] { return 5u; }, {Path("run.rec"), Path("run.trace")}, warn_);
    PlayGame(recorder, 1, 2, false);
    recorder.Finish(PlayGame(recorder, 2, 3, true));
  }
  const auto frames = [](const std::string& text) {
    return std::count(text.begin(), text.end(), '\n') - 1;
  };
  EXPECT_EQ(frames(Slurp(Path("run.rec"))), 2);
  EXPECT_EQ(frames(Slurp(Path("run-2.rec"))), 3);
  const std::string first = Slurp(Path("run.trace"));
  const std::string second = Slurp(Path("run-2.trace"));
  EXPECT_EQ(first.substr(first.size() - 10), "END input\n");
  EXPECT_EQ(second.substr(second.size() - 10), "END ended\n");
  // Each game counts its frames from 1.
  EXPECT_NE(second.find("\nF 1 T\n"), std::string::npos);
}

TEST_F(Recorder, AFileThatCannotBeMadeIsRefusedBeforeTheGame) {
  HeadlessHost host;
  for (const bool trace : {false, true}) {
    PlayRecorder::Files files;
    (trace ? files.Trace : files.Record) = Path("no/such/folder/f");
    try {
      PlayRecorder recorder(
          host, [] { return 0u; }, files, warn_);
      ADD_FAILURE() << "made";
    } catch (const FileError& e) {
      const std::string message = e.what();
      EXPECT_EQ(message, Path("no/such/folder/f") + ": cannot create the " +
                             (trace ? "trace" : "recording") + ": No such file or directory");
    }
  }
}
TEST_F(Recorder, AFileAnotherGameIsWritingIsRefusedBeforeTheGame) {
  HeadlessHost host;
  PlayRecorder first(
      host, [] { return 0u; }, {Path("g.rec"), Path("g.trace")}, warn_);
  for (const bool trace : {false, true}) {
    PlayRecorder::Files files;
    (trace ? files.Trace : files.Record) = Path(trace ? "g.trace" : "g.rec");
    try {
      PlayRecorder second(
          host, [] { return 0u; }, files, warn_);
      ADD_FAILURE() << "a second writer of " << (trace ? "the trace" : "the recording");
    } catch (const FileError& e) {
      const std::string what = trace ? "trace" : "recording";
      EXPECT_EQ(std::string(e.what()), Path("g." + std::string(trace ? "trace" : "rec")) +
                                           ": another game is writing this " + what +
                                           "; give each game a file of its own");
    }
  }
}

// The display could not start: the recorder was made, but no game began.
TEST_F(Recorder, AStartThatFailsLeavesTheFilesAsTheyWere) {
  std::ofstream(Path("old.rec")) << "# starvolley recording: seed 4\n1 2 0 0 0\n";
  std::ofstream(Path("old.trace")) << "F 1 T\nK 0\nEND input\n";
  HeadlessHost host;
  {
    PlayRecorder recorder(
        host, [] { return 0u; }, {Path("old.rec"), Path("old.trace")}, warn_);
    PlayRecorder fresh(
        host, [] { return 0u; }, {Path("new.rec"), Path("new.trace")}, warn_);
  }
  EXPECT_EQ(Slurp(Path("old.rec")), "# starvolley recording: seed 4\n1 2 0 0 0\n");
  EXPECT_EQ(Slurp(Path("old.trace")), "F 1 T\nK 0\nEND input\n");
  EXPECT_FALSE(fs::exists(Path("new.rec")) || fs::exists(Path("new.trace")));
  EXPECT_TRUE(warnings_.empty());
}

// Files left from an earlier run keep their text: each later game takes the next number whose
// files are all free, and says so.
TEST_F(Recorder, PlayAgainNeverReplacesAFile) {
  std::ofstream(Path("run-2.rec")) << "earlier\n";
  std::ofstream(Path("run-3.trace")) << "earlier\n";
  ClosingHost host(std::vector<FrameInput>(20), 5);
  {
    PlayRecorder recorder(
        host, [] { return 5u; }, {Path("run.rec"), Path("run.trace")}, warn_);
    PlayGame(recorder, 1, 1, false);
    PlayGame(recorder, 2, 2, false);
    EXPECT_EQ(recorder.RecordingName(), Path("run-4.rec"));
    recorder.Finish(PlayGame(recorder, 3, 3, true));
  }
  EXPECT_EQ(Slurp(Path("run-2.rec")), "earlier\n");
  EXPECT_EQ(Slurp(Path("run-3.trace")), "earlier\n");
  EXPECT_FALSE(fs::exists(Path("run-3.rec")) || fs::exists(Path("run-2.trace")));
  const auto frames = [](const std::string& text) {
    return std::count(text.begin(), text.end(), '\n') - 1;
  };
  EXPECT_EQ(frames(Slurp(Path("run.rec"))), 1);
  EXPECT_EQ(frames(Slurp(Path("run-4.rec"))), 2);
  EXPECT_EQ(frames(Slurp(Path("run-5.rec"))), 3);
  EXPECT_NE(Slurp(Path("run-5.trace")).find("END ended\n"), std::string::npos);
  EXPECT_EQ(warnings_, (std::vector<std::string>{
                           "game 2 is written to " + Path("run-4.rec") + " and " +
                               Path("run-4.trace") + ": " + Path("run-2.rec") + " exists already",
                           "game 3 is written to " + Path("run-5.rec") + " and " +
                               Path("run-5.trace") + ", numbered on from the game before"}));
}

// A full disk in the middle of a game (here a file-size limit, which fails a write part-way as a
// full disk does): the recording and the trace each end at their last whole line with one
// warning, nothing more is written when there is room again, and the recording plays.
int PlayIntoAFullDisk(const std::string& dir, std::vector<std::string>& warnings) {
  std::signal(SIGXFSZ, SIG_IGN);
  rlimit limit{};
  getrlimit(RLIMIT_FSIZE, &limit);
  const rlim_t room = limit.rlim_cur;
  const auto limitTo = [&limit](rlim_t bytes) {
    limit.rlim_cur = bytes;
    return setrlimit(RLIMIT_FSIZE, &limit) == 0;
  };
  HeadlessHost host(std::vector<FrameInput>(60, FrameInput{-12, 7, true, false, false}), 3);
  PlayRecorder recorder(
      host, [] { return 3u; }, {dir + "/full.rec", dir + "/full.trace"},
      [&warnings](const std::string& text) { warnings.push_back(text); });
  Inputs inputs;
  DX8 dx8(recorder, inputs);
  const bool started = false;
  recorder.BeginGame(1, dx8, started);
  if (!limitTo(150)) return 10;
  recorder.Randomize();
  for (int frame = 1; frame <= 40; ++frame) {
    if (frame == 20 && !limitTo(room)) return 11;  // room again
    dx8.BeginFrame(0);
    recorder.Rnd();
    dx8.EndFrame();
  }
  if (!limitTo(150)) return 12;
  recorder.Finish(StopCause::InputEnded);
  return 0;
}

TEST_F(Recorder, AFullDiskKeepsWhatWasPlayed) {
  const std::string said = Path("warnings");
  const pid_t child = fork();
  if (child == 0) {
    std::vector<std::string> warnings;
    const int status = PlayIntoAFullDisk(dir_, warnings);
    rlimit limit{};
    getrlimit(RLIMIT_FSIZE, &limit);
    limit.rlim_cur = limit.rlim_max;
    setrlimit(RLIMIT_FSIZE, &limit);
    {
      std::ofstream out(said);
      for (const std::string& line : warnings) out << line << "\n";
    }
    _exit(status);
  }
  int status = -1;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;

  const std::string recording = Slurp(Path("full.rec"));
  const Recording played = ParseRecording(recording, "full.rec");
  ASSERT_LE(recording.size(), 150u);
  EXPECT_EQ(recording.back(), '\n');
  EXPECT_EQ(played.Seed, 3u);
  EXPECT_EQ(played.Frames.size(), (150 - RecordingLine(3).size()) / 12);  // "-12 7 1 0 0\n"
  const std::string trace = Slurp(Path("full.trace"));
  ASSERT_FALSE(trace.empty());
  EXPECT_LE(trace.size(), 150u);
  EXPECT_EQ(trace.back(), '\n');
  EXPECT_EQ(Slurp(said),
            Path("full.rec") +
                ": cannot write the recording: File too large; this game's "
                "recording stops here and plays up to frame " +
                std::to_string(played.Frames.size()) + "\n" + Path("full.trace") +
                ": cannot write the trace: File too large; this game's trace stops here, whole "
                "up to its last line\n");
}

TEST_F(Recorder, NoProgramStartedInheritsTheFiles) {
  HeadlessHost host;
  PlayRecorder recorder(
      host, [] { return 0u; }, {Path("r.rec"), Path("r.trace")}, warn_);
  const std::string listing = Path("listing");
  const std::string command = "ls -l /proc/self/fd/ > " + listing;
  ASSERT_EQ(std::system(command.c_str()), 0);
  const std::string given = Slurp(listing);
  EXPECT_EQ(given.find(Path("r.")), std::string::npos) << given;
}
}  // namespace
