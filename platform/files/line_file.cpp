// Line files: plain descriptor writes, so the program knows exactly how much of a line reached
// the file, and an advisory flock for as long as the file is open.
#include "platform/files/line_file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

namespace {
constexpr int kOpenFlags = O_WRONLY | O_CLOEXEC | O_NOCTTY;
constexpr mode_t kNewFileMode = 0666;  // less the user's umask, as any file the user makes

// The named file opened for writing without cutting it; created when it is missing, *created
// telling so. A dangling link is followed to make the file it names, as a shell's ">" would.
int OpenToReplace(const std::string& path, bool* created) {
  for (int attempt = 0; attempt < 3; ++attempt) {
    const int fd = open(path.c_str(), kOpenFlags);
    if (fd >= 0 || errno != ENOENT) return fd;
    const int made = open(path.c_str(), kOpenFlags | O_CREAT | O_EXCL, kNewFileMode);
    if (made >= 0) {
      *created = true;
      return made;
    }
    if (errno != EEXIST) return -1;
  }
  return open(path.c_str(), kOpenFlags | O_CREAT, kNewFileMode);
}
}  // namespace

LineFile::LineFile(const std::string& path, Mode mode) : Path_(path) {
  int fd = -1;
  if (mode == Mode::CreateNew) {
    fd = open(path.c_str(), kOpenFlags | O_CREAT | O_EXCL, kNewFileMode);
    Created_ = fd >= 0;
  } else {
    fd = OpenToReplace(path, &Created_);
  }
  if (fd < 0) {
    Error_ = errno;
    Refused_ = (mode == Mode::CreateNew && errno == EEXIST) ? Refusal::Exists : Refusal::Failed;
    return;
  }
  struct stat info {};
  Regular_ = fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
  // Only a regular file holds text to lose: two games tracing to /dev/null or a terminal are
  // no clash. A file system without locks writes unlocked rather than not at all.
  if (Regular_ && flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK) {
    Error_ = errno;
    Refused_ = Refusal::Busy;
    close(fd);
    return;
  }
  Fd_ = fd;
}

LineFile LineFile::Borrow(int fd) {
  LineFile file;
  file.Fd_ = fd;
  file.Owned_ = false;
  struct stat info {};
  file.Regular_ = fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
  return file;
}

LineFile::~LineFile() {
  Close();
}

LineFile::LineFile(LineFile&& other) noexcept {
  *this = std::move(other);
}

LineFile& LineFile::operator=(LineFile&& other) noexcept {
  if (this != &other) {
    Close();
    Path_ = std::move(other.Path_);
    Fd_ = std::exchange(other.Fd_, -1);
    Owned_ = other.Owned_;
    Regular_ = other.Regular_;
    Created_ = other.Created_;
    Begun_ = other.Begun_;
    Failed_ = other.Failed_;
    Refused_ = other.Refused_;
    Error_ = other.Error_;
    Start_ = other.Start_;
    Written_ = other.Written_;
  }
  return *this;
}

void LineFile::Begin() {
  if (Begun_ || Fd_ < 0) return;
  Begun_ = true;
  if (!Regular_) return;
  if (Owned_) {
    if (ftruncate(Fd_, 0) != 0) Fail(errno, nullptr, 0);
    return;
  }
  // Standard output given as "> file" starts where the descriptor stands, ">> file" at the end.
  const int flags = fcntl(Fd_, F_GETFL);
  struct stat info {};
  if (flags >= 0 && (flags & O_APPEND) != 0 && fstat(Fd_, &info) == 0) {
    Start_ = info.st_size;
  } else {
    const off_t at = lseek(Fd_, 0, SEEK_CUR);
    Start_ = at > 0 ? at : 0;
  }
}

bool LineFile::Write(const char* data, size_t size) {
  if (Fd_ < 0 || Failed_) return false;
  Begin();
  if (Failed_) return false;
  size_t done = 0;
  while (done < size) {
    const ssize_t n = write(Fd_, data + done, size - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      Fail(n < 0 ? errno : EIO, data, done);
      return false;
    }
    done += static_cast<size_t>(n);
  }
  Written_ += static_cast<long long>(size);
  return true;
}

void LineFile::Fail(int error, const char* data, size_t written) {
  Failed_ = true;
  Error_ = error;
  size_t kept = 0;
  for (size_t i = written; i > 0; --i) {
    if (data[i - 1] == '\n') {
      kept = i;
      break;
    }
  }
  Written_ += static_cast<long long>(kept);
  // A pipe or a terminal cannot take back what it was given; a file can.
  if (Regular_) {
    while (ftruncate(Fd_, static_cast<off_t>(Start_ + Written_)) != 0 && errno == EINTR) {
    }
  }
}

bool LineFile::Close() {
  if (Fd_ < 0) return true;
  if (Created_ && !Begun_) unlink(Path_.c_str());
  const int fd = std::exchange(Fd_, -1);
  if (!Owned_) return true;
  if (close(fd) != 0 && errno != EINTR) {
    Error_ = errno;
    return false;
  }
  return true;
}
