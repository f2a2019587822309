// The line files a recording and a trace are written into: a failed write leaves the file at its
// last whole line and ends the writing, the old text stays until the writing begins, one
// program at a time writes a file, and no helper process inherits one.
#include "platform/files/line_file.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace {
namespace fs = std::filesystem;

std::string Slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class LineFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "starvolley-lines.XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
  }
  void TearDown() override { fs::remove_all(dir_); }
  std::string Path(const std::string& name) const { return dir_ + "/" + name; }

  // Runs check in a child process, whose limits and signals the test may change; its status.
  static int InChild(int (*check)(const std::string&), const std::string& path) {
    const pid_t child = fork();
    if (child == 0) _exit(check(path));
    int status = 0;
    if (child < 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
  }

  std::string dir_;
};

// Under a file-size limit that falls inside a line (as a full disk does): the write fails, the
// half line is taken back, and once there is room again nothing more is written.
int WriteIntoTheLimit(const std::string& path) {
  std::signal(SIGXFSZ, SIG_IGN);
  rlimit limit{};
  getrlimit(RLIMIT_FSIZE, &limit);
  const rlim_t hard = limit.rlim_max;
  limit.rlim_cur = 100;
  if (setrlimit(RLIMIT_FSIZE, &limit) != 0) return 10;
  LineFile file(path, LineFile::Mode::Replace);
  const std::string line = "0 0 0 0 0\n";  // 10 bytes
  int written = 0;
  while (file.Write(line.data(), line.size())) ++written;
  if (written != 10 || file.Error() != EFBIG || !file.Failed()) return 11;
  // Four whole lines and the start of a fifth, 37 bytes past the limit: cut back to 100 + 30.
  const std::string lines = "1 1 0 0 0\n2 2 0 0 0\n3 3 0 0 0\n4 4 0 0 0\n5 5 0 0 0\n";
  limit.rlim_cur = 137;
  setrlimit(RLIMIT_FSIZE, &limit);
  LineFile again(path + "2", LineFile::Mode::Replace);
  if (!again.Write(std::string(100, '\n').data(), 100)) return 12;
  if (again.Write(lines.data(), lines.size()) || again.Error() != EFBIG) return 13;
  // Room again: the writing has ended all the same.
  limit.rlim_cur = hard;
  setrlimit(RLIMIT_FSIZE, &limit);
  if (file.Write(line.data(), line.size()) || again.Write(line.data(), line.size())) return 14;
  return 0;
}

TEST_F(LineFileTest, AFailedWriteEndsTheFileAtItsLastWholeLine) {
  ASSERT_EQ(InChild(WriteIntoTheLimit, Path("f")), 0);
  std::string expected;
  for (int i = 0; i < 10; ++i) expected += "0 0 0 0 0\n";
  EXPECT_EQ(Slurp(Path("f")), expected);
  EXPECT_EQ(Slurp(Path("f2")), std::string(100, '\n') + "1 1 0 0 0\n2 2 0 0 0\n3 3 0 0 0\n");
}

// A reader gone from the pipe: the write fails with the pipe's error (the signal ignored, as the
// programs do), never half-written into anything.
int WriteIntoAClosedPipe(const std::string&) {
  std::signal(SIGPIPE, SIG_IGN);
  int ends[2];
  if (pipe(ends) != 0) return 10;
  close(ends[0]);
  LineFile file = LineFile::Borrow(ends[1]);
  const std::string line = "K 0\n";
  if (file.Write(line.data(), line.size()) || file.Error() != EPIPE) return 11;
  return 0;
}

TEST_F(LineFileTest, AClosedPipeFailsTheWrite) {
  EXPECT_EQ(InChild(WriteIntoAClosedPipe, ""), 0);
}

TEST_F(LineFileTest, TheOldTextStaysUntilTheWritingBegins) {
  std::ofstream(Path("old")) << "old text\n";
  {
    LineFile replaced(Path("old"), LineFile::Mode::Replace);
    LineFile made(Path("new"), LineFile::Mode::Replace);
    ASSERT_TRUE(replaced.Open() && made.Open());
    EXPECT_EQ(Slurp(Path("old")), "old text\n");
  }
  // Never begun: the old file is as it was, and the one made for it is gone again.
  EXPECT_EQ(Slurp(Path("old")), "old text\n");
  EXPECT_FALSE(fs::exists(Path("new")));
  {
    LineFile replaced(Path("old"), LineFile::Mode::Replace);
    replaced.Begin();
    EXPECT_EQ(Slurp(Path("old")), "");
    EXPECT_TRUE(replaced.Write("new\n", 4));
  }
  EXPECT_EQ(Slurp(Path("old")), "new\n");
}

TEST_F(LineFileTest, ANewFileNeverReplacesOne) {
  std::ofstream(Path("taken")) << "kept\n";
  LineFile taken(Path("taken"), LineFile::Mode::CreateNew);
  EXPECT_FALSE(taken.Open());
  EXPECT_EQ(taken.Refused(), LineFile::Refusal::Exists);
  EXPECT_EQ(Slurp(Path("taken")), "kept\n");
  LineFile fresh(Path("fresh"), LineFile::Mode::CreateNew);
  EXPECT_TRUE(fresh.Open());
}

TEST_F(LineFileTest, OneWriterAFileButDevicesAreShared) {
  LineFile first(Path("one"), LineFile::Mode::Replace);
  ASSERT_TRUE(first.Open());
  LineFile second(Path("one"), LineFile::Mode::Replace);
  EXPECT_FALSE(second.Open());
  EXPECT_EQ(second.Refused(), LineFile::Refusal::Busy);
  // Once the first is done with it, it is free.
  first.Close();
  EXPECT_TRUE(LineFile(Path("one"), LineFile::Mode::Replace).Open());
  LineFile null(std::string("/dev/null"), LineFile::Mode::Replace);
  LineFile nullAgain(std::string("/dev/null"), LineFile::Mode::Replace);
  EXPECT_TRUE(null.Open() && nullAgain.Open());
}

TEST_F(LineFileTest, NoProgramStartedInheritsTheFile) {
  LineFile file(Path("kept"), LineFile::Mode::Replace);
  ASSERT_TRUE(file.Open());
  const std::string listing = Path("listing");
  // A shell started now lists the files it was given: the line file is not among them.
  const std::string command = "ls -l /proc/self/fd/ > " + listing;
  ASSERT_EQ(std::system(command.c_str()), 0);
  EXPECT_EQ(Slurp(listing).find(Path("kept")), std::string::npos) << Slurp(listing);
}
}  // namespace
