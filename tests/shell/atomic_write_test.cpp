// Atomic file replacement: the new version appears whole, a failure leaves the old one and no
// temporary file, and missing folders are made.
#include "platform/files/atomic_write.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <filesystem>
#include <vector>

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

// A link to anything but a regular file of our own is refused and left alone: saving through it
// would turn a device into a regular file or overwrite a file of the system or of another user.
TEST(AtomicWriteTest, ALinkToAnythingButOurOwnRegularFileIsRefusedAndLeftAlone) {
  const TempFolder temp;
  ASSERT_EQ(mkdir(temp.Path("folder").c_str(), 0700), 0);
  ASSERT_EQ(mkfifo(temp.Path("fifo").c_str(), 0600), 0);
  WriteTestFile(temp.Path("theirs"), "their text");
  // Root owns everything it makes; a file of another user needs a chown, which only root may do.
  // Anyone else is shown a file of the system.
  const bool root = geteuid() == 0;
  const std::string theirs = root ? temp.Path("theirs") : "/etc/passwd";
  if (root) {
    ASSERT_EQ(chown(theirs.c_str(), 65534, 65534), 0);
  }
  const std::string theirsBefore = ReadTestFile(theirs);

  struct Case {
    std::string Target;
    std::string Says;
  };
  std::vector<Case> cases = {
      {temp.Path("folder"),
       "it is a link to " + temp.Path("folder") + ", which is not a regular file"},
      {temp.Path("fifo"), "which is not a regular file"},
      {theirs, "it is a link to " + theirs + ", a file of another user"},
  };
  // A device node of our own, never the machine's /dev/null: a fault here must not replace it.
  // Only root may make one, and not in every container.
  const std::string device = temp.Path("null");
  const bool haveDevice = mknod(device.c_str(), S_IFCHR | 0666, makedev(1, 3)) == 0;
  if (haveDevice) cases.push_back({device, "which is not a regular file"});
  for (const Case& c : cases) {
    const std::string link = temp.Path("settings.ini");
    std::filesystem::remove(link);
    ASSERT_EQ(symlink(c.Target.c_str(), link.c_str()), 0);
    const FileWrite written = WriteFileAtomically(link, "new");
    EXPECT_FALSE(written.Ok) << c.Target;
    EXPECT_NE(written.Error.find(c.Says), std::string::npos) << written.Error;
    EXPECT_TRUE(std::filesystem::is_symlink(link)) << c.Target;
  }
  struct stat null {};
  if (haveDevice) {
    ASSERT_EQ(stat(device.c_str(), &null), 0);
    EXPECT_TRUE(S_ISCHR(null.st_mode));
  }
  EXPECT_TRUE(std::filesystem::is_directory(temp.Path("folder")));
  EXPECT_TRUE(std::filesystem::is_fifo(temp.Path("fifo")));
  EXPECT_EQ(ReadTestFile(theirs), theirsBefore);

  // A device or a FIFO named directly is not replaced either; a new file beside it still is.
  const FileWrite direct = WriteFileAtomically(temp.Path("fifo"), "new");
  EXPECT_EQ(direct.Error, "it is not a regular file; it is left as it is");
  EXPECT_TRUE(std::filesystem::is_fifo(temp.Path("fifo")));
  EXPECT_TRUE(WriteFileAtomically(temp.Path("new.ini"), "new").Ok);

  // Our own link to our own file is written through, as ever (ALinkKeepsPointingAtTheFileItNames);
  // a link another user made into our folder is not followed.
  if (root) {
    WriteTestFile(temp.Path("ours"), "ours");
    const std::string link = temp.Path("planted.ini");
    ASSERT_EQ(symlink(temp.Path("ours").c_str(), link.c_str()), 0);
    ASSERT_EQ(lchown(link.c_str(), 65534, 65534), 0);
    EXPECT_FALSE(WriteFileAtomically(link, "new").Ok);
    EXPECT_EQ(ReadTestFile(temp.Path("ours")), "ours");
  }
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
