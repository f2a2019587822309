// Bounded whole-file reads: open without blocking, check the kind, then read at most the cap.
#include "platform/files/read_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace {
FileRead Failed(std::string error) {
  FileRead result;
  result.Error = std::move(error);
  return result;
}

// Reads until end of file or one byte past the cap, so an oversized file is told apart from one
// exactly at the cap.
// sizeHint reserves the room a regular file needs at once, so reading it never holds twice its
// size while the string grows.
FileRead ReadCapped(int fd, std::size_t maxBytes, std::size_t sizeHint = 0) {
  FileRead result;
  result.Data.reserve(sizeHint);
  char chunk[65536];
  for (;;) {
    const ssize_t n = read(fd, chunk, sizeof chunk);
    if (n < 0) {
      if (errno == EINTR) continue;
      return Failed(std::string("cannot read: ") + std::strerror(errno));
    }
    if (n == 0) break;
    result.Data.append(chunk, static_cast<std::size_t>(n));
    if (result.Data.size() > maxBytes) {
      return Failed("is larger than " + std::to_string(maxBytes) + " bytes");
    }
  }
  result.Ok = true;
  return result;
}
}  // namespace

FileRead ReadRegularFile(const std::string& path, std::size_t maxBytes, bool allowStdin) {
  if (allowStdin && path == "-") return ReadCapped(STDIN_FILENO, maxBytes);

  // O_NONBLOCK: opening a FIFO with no writer would otherwise wait for ever.
  const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    if (errno == EISDIR) return Failed("is a directory");
    return Failed(std::string("cannot open: ") + std::strerror(errno));
  }
  struct stat info {};
  FileRead result;
  if (fstat(fd, &info) != 0) {
    result = Failed(std::string("cannot read: ") + std::strerror(errno));
  } else if (S_ISDIR(info.st_mode)) {
    result = Failed("is a directory");
  } else if (!S_ISREG(info.st_mode)) {
    result = Failed("is not a regular file");
  } else if (static_cast<unsigned long long>(info.st_size) > maxBytes) {
    result = Failed("is larger than " + std::to_string(maxBytes) + " bytes");
  } else {
    // A regular file never blocks, but reads are simpler to reason about in blocking mode.
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    result = ReadCapped(fd, maxBytes, static_cast<std::size_t>(info.st_size));
  }
  close(fd);
  return result;
}
