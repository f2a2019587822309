// An advisory lock on a folder: flock on an open descriptor of the folder.
#include "shell/folder_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <ctime>

FolderLock::FolderLock(const std::string& folder) {
  Fd_ = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (Fd_ < 0) return;
  constexpr int kAttempts = 400;
  const timespec pause{0, 5'000'000};  // 5 ms: a save takes a few milliseconds
  for (int attempt = 0; attempt < kAttempts; ++attempt) {
    if (flock(Fd_, LOCK_EX | LOCK_NB) == 0) {
      Held_ = true;
      return;
    }
    if (errno != EWOULDBLOCK && errno != EINTR) return;
    nanosleep(&pause, nullptr);
  }
}

FolderLock::~FolderLock() {
  if (Fd_ >= 0) close(Fd_);  // closing the descriptor releases the lock
}
