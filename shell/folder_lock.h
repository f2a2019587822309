// Holds a folder for one read-merge-write, so two games saving their bests at the same moment
// take turns and neither overwrites what the other just wrote.
#pragma once

#include <string>

class FolderLock {
 public:
  // Waits up to about two seconds for the lock (flock on the folder itself, so no lock file is
  // left lying about). Without it the save goes ahead unlocked: a file system that has no locks,
  // or a stuck second game, must not stop the game from saving.
  explicit FolderLock(const std::string& folder);
  ~FolderLock();
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;

  bool Held() const { return Held_; }

 private:
  int Fd_ = -1;
  bool Held_ = false;
};
