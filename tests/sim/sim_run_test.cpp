// Whole simulator runs in-process: exit statuses, the one-line messages, when the trace file is
// made, and how --frames, --seed and --rnd shape the trace.
#include "tools/sim/sim_run.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {
namespace fs = std::filesystem;

// Gives each test a folder of its own, made in SetUp and removed with its contents in TearDown.
// Write and Path place files there, Run calls RunSim in this process, and Lines and Count take the
// resulting trace files apart. Run replaces Errors each time, so a test must look at the messages
// before it runs again.
class SimRun : public ::testing::Test {
 protected:
  void SetUp() override {
    // The test's name is part of the path, so the TearDown of one test cannot remove the files of
    // another.
    dir_ = fs::temp_directory_path() /
           ("sv_sim_run_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
            "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  std::string Write(const std::string& name, const std::string& text) {
    const fs::path path = dir_ / name;
    // The unnamed stream is closed at the end of this statement, so the text is on disk before a
    // caller hands the path to a run. Binary mode keeps the bytes as given.
    std::ofstream(path, std::ios::binary) << text;
    return path.string();
  }
  std::string Path(const std::string& name) const { return (dir_ / name).string(); }

  // Runs with args; the messages on standard error land in Errors.
  int Run(const std::vector<std::string>& args) {
    // A temporary file without a name in dir_, which goes away when it is closed below.
    std::FILE* errors = std::tmpfile();
    const int status = RunSim(args, errors);
    // RunSim leaves the position after its last message. Without going back, the loop below would
    // read nothing.
    std::rewind(errors);
    Errors.clear();
    char chunk[1024];
    size_t n;
    while ((n = std::fread(chunk, 1, sizeof chunk, errors)) > 0) Errors.append(chunk, n);
    std::fclose(errors);
    return status;
  }

  static std::vector<std::string> Lines(const std::string& path) {
    // A file that cannot be opened gives an empty list, not an error, so tests that index the
    // lines check the count or emptiness first.
    std::ifstream in(path);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }
  static int Count(const std::vector<std::string>& lines, const std::string& prefix) {
    int n = 0;
    // Counts lines that start with the prefix: rfind from position 0 cannot match further along
    // the line.
    for (const auto& line : lines) n += line.rfind(prefix, 0) == 0 ? 1 : 0;
    return n;
  }

  std::string Errors;
  fs::path dir_;
};

bool OneLine(const std::string& text) {
  // The first line feed must also be the last character. "a\nb\n" fails, as its first one is at 1
  // and the last character at 3. The empty check comes first because back() needs a character.
  return !text.empty() && text.back() == '\n' && text.find('\n') == text.size() - 1;
}

TEST_F(SimRun, BadFilesStopBeforeTheTraceIsMade) {
  const std::string good = Write("good.txt", "0 0 0 0 0\n");
  ASSERT_EQ(mkfifo(Path("fifo").c_str(), 0600), 0);  // no writer: a blocking read would hang
  const struct {
    std::string script;
    std::string rnd;  // empty: no --rnd
    // Looked for anywhere in the output, so the folder in front of the file name need not be spelt
    // out.
    std::string message;
  } cases[] = {
      {Write("four.txt", "0 0 0 0 0\n0 0 0 0\n"), "", "four.txt:2: expected 5 whole numbers"},
      {Write("letter.txt", "0 0 0 0 a\n"), "", "letter.txt:1: esc \"a\" is not a whole number"},
      {Write("wide.txt", "# c\n0 4294967296 0 0 0\n"), "", "wide.txt:2: dy"},
      {Write("button.txt", "0 0 2 0 0\n"), "", "button.txt:1: b0 \"2\" is neither 0 nor 1"},
      {Path("missing.txt"), "", "missing.txt: cannot open: No such file or directory"},
      {good, Write("range.txt", "0.5\n1.5\n"), "range.txt:2: \"1.5\" is 1.5"},
      {good, Write("empty.txt", ""), "empty.txt:1: no values"},
      {good, Path("gone.txt"), "gone.txt: cannot open"},
      {dir_.string(), "", ": is a directory"},
      {"/dev/zero", "", "/dev/zero: is not a regular file"},
      {good, "/dev/urandom", "/dev/urandom: is not a regular file"},
      {good, Path("fifo"), "fifo: is not a regular file"},
      {Write("mark.txt", "# starvolley recording: seed x\n0 0 0 0 0\n"), "",
       "mark.txt:1: a recording"},
  };
  // The device and fifo rows have to be refused by their file type, before any read: /dev/zero and
  // /dev/urandom never come to an end.
  for (const auto& c : cases) {
    // Each run names a trace in a writable folder, so its absence afterwards shows that the inputs
    // were judged before the trace was opened.
    std::vector<std::string> args = {"--input", c.script, "--trace", Path("trace.txt")};
    if (!c.rnd.empty()) args.insert(args.end(), {"--rnd", c.rnd});
    EXPECT_EQ(Run(args), SimExit::BadInput) << c.message;
    EXPECT_TRUE(OneLine(Errors)) << Errors;
    EXPECT_NE(Errors.find(c.message), std::string::npos) << Errors;
    EXPECT_FALSE(fs::exists(Path("trace.txt"))) << c.message;
  }
}

// A trace written over its own script would destroy the recording; a failed run would then
// remove what was left.
TEST_F(SimRun, OneFileForTwoJobsIsRefusedBeforeAnythingIsWritten) {
  const std::string script = "# starvolley recording: seed 1\n0 0 0 0 0\n";
  const std::string recording = Write("run.rec", script);
  // A second name for the recording, which a comparison of the path texts would miss.
  fs::create_symlink(recording, Path("link.rec"));
  // In the last row the shared file does not exist yet, so the clash must be found without a file
  // to inspect.
  const std::vector<std::string> cases[] = {
      {"--input", recording, "--trace", recording},
      {"--input", recording, "--trace", Path("link.rec")},
      {"--input", recording, "--rnd", Path("link.rec")},
      {"--input", Path("new.txt"), "--trace", Path("new.txt")},
  };
  for (const auto& args : cases) {
    EXPECT_EQ(Run(args), SimExit::BadInput) << args[3];
    EXPECT_TRUE(OneLine(Errors)) << Errors;
    EXPECT_NE(Errors.find(" name the same file, "), std::string::npos) << Errors;
    // Read back after every refusal, since opening the recording for writing would already have
    // emptied it.
    EXPECT_EQ(Lines(recording),
              (std::vector<std::string>{"# starvolley recording: seed 1", "0 0 0 0 0"}));
  }
  EXPECT_FALSE(fs::exists(Path("new.txt")));
  // A trace may go to a device, although an input may not come from one.
  EXPECT_EQ(Run({"--input", recording, "--trace", "/dev/null"}), SimExit::Ok) << Errors;
}

TEST_F(SimRun, BadCommandLineGivesTheUsage) {
  EXPECT_EQ(Run({"--input", Write("s.txt", ""), "--seed", "1", "--rnd", "r"}), SimExit::BadInput);
  EXPECT_TRUE(OneLine(Errors));
  // Position 0 again: the message must begin with the program's name and the reason, with the
  // usage after it.
  EXPECT_EQ(Errors.rfind("starvolley-sim: --rnd and --seed exclude each other; usage: ", 0), 0u)
      << Errors;
}

TEST_F(SimRun, TraceThatCannotBeCreated) {
  // The script is readable and only the trace's parent folders are missing, yet the status is the
  // one for bad input.
  EXPECT_EQ(Run({"--input", Write("s.txt", ""), "--trace", Path("no/such/dir/t.txt")}),
            SimExit::BadInput);
  EXPECT_TRUE(OneLine(Errors));
  EXPECT_NE(Errors.find("cannot create the trace"), std::string::npos);
}

// --frames 0: start-up runs (its random draws are recorded) and the first frame finds no line.
TEST_F(SimRun, NoFramesRecordsOnlyTheStartUp) {
  const std::string script = Write("idle.txt", "0 0 0 0 0\n0 0 0 0 0\n");
  ASSERT_EQ(Run({"--input", script, "--rnd", Write("r.txt", "0.5 0.25"), "--frames", "0", "--trace",
                 Path("t.txt")}),
            SimExit::Ok)
      << Errors;
  EXPECT_EQ(Errors, "");
  const auto lines = Lines(Path("t.txt"));
  ASSERT_FALSE(lines.empty());
  // The end marker is written even when no frame ran.
  EXPECT_EQ(lines.back(), "END input");
  EXPECT_EQ(Count(lines, "F "), 0);
  // Two draws per star, in order, the listed values taken round and round.
  ASSERT_EQ(Count(lines, "R "), 62);
  // 62 draws at two per star make 31 stars. With two listed values, even places hold 0.5 and odd
  // places 0.25, so the last, 61, holds 0.25.
  EXPECT_EQ(lines[0], "R 0.5");
  EXPECT_EQ(lines[1], "R 0.25");
  EXPECT_EQ(lines[61], "R 0.25");
}

TEST_F(SimRun, FramesCutTheScriptShort) {
  // Five lines but three frames: the comment and the blank line do not count.
  const std::string script = Write("idle.txt", "# idle\n0 0 0 0 0\n\n0 0 0 0 0\n0 0 0 0 0\n");
  ASSERT_EQ(Run({"--input", script, "--seed", "7", "--frames", "2", "--trace", Path("t.txt")}),
            SimExit::Ok);
  const auto lines = Lines(Path("t.txt"));
  EXPECT_EQ(Count(lines, "F "), 2);
  // Only two frames ran, so a line for frame 2 shows that frames are numbered from 1.
  EXPECT_EQ(Count(lines, "F 2 T"), 1);
  EXPECT_EQ(Count(lines, "K 0"), 2);
  EXPECT_EQ(lines.back(), "END input");

  // A count beyond the script's length changes nothing.
  ASSERT_EQ(Run({"--input", script, "--seed", "7", "--frames", "99", "--trace", Path("u.txt")}),
            SimExit::Ok);
  // 99 were asked for, but the script ends after its three frames.
  EXPECT_EQ(Count(Lines(Path("u.txt")), "F "), 3);
}

TEST_F(SimRun, SeedFixesTheRun) {
  const std::string script = Write("idle.txt", "0 0 0 0 0\n0 0 0 0 0\n");
  ASSERT_EQ(Run({"--input", script, "--seed", "3", "--trace", Path("a.txt")}), SimExit::Ok);
  ASSERT_EQ(Run({"--input", script, "--seed", "3", "--trace", Path("b.txt")}), SimExit::Ok);
  ASSERT_EQ(Run({"--input", script, "--seed", "4", "--trace", Path("c.txt")}), SimExit::Ok);
  EXPECT_EQ(Lines(Path("a.txt")), Lines(Path("b.txt")));
  // Without a differing seed, a simulator that ignored --seed would pass the check above. The
  // input is idle in all three runs, so the difference comes from the seed alone.
  EXPECT_NE(Lines(Path("a.txt")), Lines(Path("c.txt")));
}
// A recording's first line seeds the run as --seed would; an explicit --seed wins, and --rnd
// leaves the seed unused.
TEST_F(SimRun, RecordingLineSeedsTheRun) {
  const std::string frames = "0 0 0 0 0\n0 0 0 0 0\n";
  const std::string recording = Write("rec.txt", "# starvolley recording: seed 3\n" + frames);
  const std::string plain = Write("plain.txt", frames);
  const std::string rnd = Write("r.txt", "0.5");
  struct Case {
    std::vector<std::string> args;
    std::string sameAs;  // the run with --seed 3, or with --seed 4, or --rnd alone
  };
  // The reference runs use the script without a seed line, so their numbers come from the options
  // alone.
  ASSERT_EQ(Run({"--input", plain, "--seed", "3", "--trace", Path("seed3")}), SimExit::Ok);
  ASSERT_EQ(Run({"--input", plain, "--seed", "4", "--trace", Path("seed4")}), SimExit::Ok);
  ASSERT_EQ(Run({"--input", plain, "--rnd", rnd, "--trace", Path("rnd")}), SimExit::Ok);
  const Case cases[] = {
      {{"--input", recording}, "seed3"},
      {{"--input", recording, "--seed", "4"}, "seed4"},
      {{"--input", recording, "--rnd", rnd}, "rnd"},
  };
  for (const Case& c : cases) {
    std::vector<std::string> args = c.args;
    // Every row writes the same t.txt, so the comparison relies on each run replacing the trace
    // before it.
    args.insert(args.end(), {"--trace", Path("t.txt")});
    ASSERT_EQ(Run(args), SimExit::Ok) << Errors;
    // Whole traces are compared. In the second row the file says seed 3 and the option 4, and the
    // trace must equal that of seed 4.
    EXPECT_EQ(Lines(Path("t.txt")), Lines(Path(c.sameAs))) << c.sameAs;
  }
}
}  // namespace
