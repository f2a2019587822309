// The recorder of real play on the headless host, driven frame by frame as the drawing services
// drive it: the recording's seed line and one line per frame read, the trace's END line for each
// way a game ends, the files of a game played again, and a file that cannot be made.
#include "replay/play_recorder.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "hosts/headless/headless_host.h"
#include "platform/errors.h"
#include "replay/file_error.h"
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
}  // namespace
