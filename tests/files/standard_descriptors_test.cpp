// Closed standard descriptors are filled with /dev/null, so the next file opened never takes
// their number.
#include "platform/files/standard_descriptors.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {
// In a child, whose descriptors the test may close: 0 when every check holds.
int ChildCheck(bool closeInput) {
  if (closeInput) close(0);
  close(2);
  const FilledDescriptors told = OpenClosedStandardDescriptors();
  if (!told) return 1;
  // Told which were closed, so a program can refuse to write what was meant for one.
  if (!told.Closed[2] || told.Closed[1] || told.Closed[0] != closeInput) return 7;
  struct stat null {
  }, filled{};
  if (stat("/dev/null", &null) != 0 || fstat(2, &filled) != 0) return 2;
  if (filled.st_rdev != null.st_rdev || !S_ISCHR(filled.st_mode)) return 3;
  if ((fcntl(2, F_GETFL) & O_ACCMODE) != O_WRONLY) return 4;
  if (closeInput && (fcntl(0, F_GETFL) & O_ACCMODE) != O_RDONLY) return 5;
  // The next file opened lies above the three.
  const int next = open("/dev/null", O_RDONLY);
  return next > 2 ? 0 : 6;
}

TEST(StandardDescriptors, ClosedOnesAreFilledWithDevNull) {
  for (const bool closeInput : {false, true}) {
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) _exit(ChildCheck(closeInput));
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "input closed too: " << closeInput;
  }
}
}  // namespace
