// Bounded reads: a regular file is read whole up to its cap; a directory, a FIFO without a
// writer and a device are refused at once by kind, and nothing past the cap is kept.
#include "platform/files/read_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>

namespace {
class ReadFile : public ::testing::Test {
 protected:
  void SetUp() override {
    folder = std::filesystem::temp_directory_path() /
             ("sv-read-file-" + std::to_string(getpid()) + "-" +
              ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(folder);
  }
  void TearDown() override { std::filesystem::remove_all(folder); }
  std::string Path(const char* name) const { return (folder / name).string(); }
  std::filesystem::path folder;
};

TEST_F(ReadFile, ARegularFileIsReadWholeUpToItsCap) {
  { std::ofstream(Path("ten")) << "0123456789"; }
  const FileRead atCap = ReadRegularFile(Path("ten"), 10);
  ASSERT_TRUE(atCap.Ok) << atCap.Error;
  EXPECT_EQ(atCap.Data, "0123456789");
  const FileRead overCap = ReadRegularFile(Path("ten"), 9);
  EXPECT_FALSE(overCap.Ok);
  EXPECT_EQ(overCap.Error, "is larger than 9 bytes");
}

TEST_F(ReadFile, EverythingButARegularFileIsRefusedByKindAndAtOnce) {
  ASSERT_EQ(mkfifo(Path("fifo").c_str(), 0600), 0);
  struct Case {
    std::string path;
    const char* says;
  };
  const Case cases[] = {
      {folder.string(), "is a directory"},
      {Path("fifo"), "is not a regular file"},
      {"/dev/zero", "is not a regular file"},
      {Path("missing"), "cannot open: No such file or directory"},
  };
  for (const Case& c : cases) {
    const auto start = std::chrono::steady_clock::now();
    const FileRead read = ReadRegularFile(c.path, 1 << 20);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5)) << c.path;
    EXPECT_FALSE(read.Ok) << c.path;
    EXPECT_EQ(read.Error, c.says) << c.path;
  }
}
}  // namespace
