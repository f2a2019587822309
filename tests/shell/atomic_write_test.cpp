// Atomic file replacement: the new version appears whole, a failure leaves the old one and no
// temporary file, and missing folders are made.
#include "platform/files/atomic_write.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "temp_folder.h"

namespace {
int CountEntries(const std::string& folder) {
  int count = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder)) ++count;
  return count;
}

TEST(AtomicWriteTest, ReplacesTheFileAndMakesMissingFoldersPrivate) {
  const TempFolder temp;
  const std::string path = temp.Path("a/b/file.ini");
  ASSERT_TRUE(WriteFileAtomically(path, "first\n").Ok);
  const FileWrite second = WriteFileAtomically(path, "second\n");
  ASSERT_TRUE(second.Ok) << second.Error;
  EXPECT_EQ(ReadTestFile(path), "second\n");
  EXPECT_EQ(CountEntries(temp.Path("a/b")), 1);  // no temporary file left beside it

  struct stat info {};
  ASSERT_EQ(stat(temp.Path("a").c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0700u);
  ASSERT_EQ(stat(path.c_str(), &info), 0);
  const mode_t mask = umask(0);
  umask(mask);
  EXPECT_EQ(info.st_mode & 0777, 0644u & ~mask);
}

TEST(AtomicWriteTest, AFailureLeavesWhatWasThereAndNoTemporaryFile) {
  const TempFolder temp;
  // A folder where the file should be: the rename cannot replace it.
  ASSERT_EQ(mkdir(temp.Path("file.ini").c_str(), 0700), 0);
  const FileWrite written = WriteFileAtomically(temp.Path("file.ini"), "text");
  EXPECT_FALSE(written.Ok);
  EXPECT_EQ(written.Error, "cannot replace it: Is a directory");
  EXPECT_TRUE(std::filesystem::is_directory(temp.Path("file.ini")));
  EXPECT_EQ(CountEntries(temp.Path()), 1);
}

TEST(AtomicWriteTest, AFolderUnderARegularFileIsAClearErrorEvenForRoot) {
  const TempFolder temp;
  WriteTestFile(temp.Path("x"), "a file, not a folder");
  const FileWrite written = WriteFileAtomically(temp.Path("x/y/file.ini"), "text");
  EXPECT_FALSE(written.Ok);
  EXPECT_EQ(written.Error, "cannot create its folder " + temp.Path("x/y") + ": Not a directory");
  EXPECT_EQ(ReadTestFile(temp.Path("x")), "a file, not a folder");
}

TEST(AtomicWriteTest, ALinkKeepsPointingAtTheFileItNames) {
  const TempFolder temp;
  ASSERT_EQ(mkdir(temp.Path("dotfiles").c_str(), 0700), 0);
  WriteTestFile(temp.Path("dotfiles/settings.ini"), "old");
  ASSERT_EQ(symlink("dotfiles/settings.ini", temp.Path("settings.ini").c_str()), 0);
  ASSERT_TRUE(WriteFileAtomically(temp.Path("settings.ini"), "new").Ok);
  EXPECT_TRUE(std::filesystem::is_symlink(temp.Path("settings.ini")));
  EXPECT_EQ(ReadTestFile(temp.Path("dotfiles/settings.ini")), "new");
}

TEST(AtomicWriteTest, LeftoversOfKilledWritersAreSweptButALiveWritersAreNot) {
  const TempFolder temp;
  // This test runs, so its own pid is a live writer; a pid above the kernel's limit never lives.
  const std::string live = temp.Path(".best.ini." + std::to_string(getpid()) + ".00ff.tmp");
  const std::string dead = temp.Path(".best.ini.2147483647.00ff.tmp");
  const std::string other = temp.Path(".settings.ini.2147483647.00ff.tmp");
  for (const std::string& path : {live, dead, other}) WriteTestFile(path, "half a save");
  ASSERT_TRUE(WriteFileAtomically(temp.Path("best.ini"), "whole").Ok);
  EXPECT_TRUE(std::filesystem::exists(live));
  EXPECT_FALSE(std::filesystem::exists(dead));
  EXPECT_TRUE(std::filesystem::exists(other));  // another file's leftovers wait for its own save
}
}  // namespace
