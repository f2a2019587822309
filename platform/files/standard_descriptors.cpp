// Filling closed standard descriptors with /dev/null: open gives the lowest free number, and
// going up from 0 every lower one is open already, so the number filled is the one closed.
#include "platform/files/standard_descriptors.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

FilledDescriptors OpenClosedStandardDescriptors() {
  FilledDescriptors filled;
  for (int fd = 0; fd <= 2; ++fd) {
    if (fcntl(fd, F_GETFD) != -1 || errno != EBADF) continue;
    filled.Closed[fd] = true;
    if (open("/dev/null", fd == 0 ? O_RDONLY : O_WRONLY) != fd) filled.Ok = false;
  }
  return filled;
}

int StandardOutputNamed(const std::string& path) {
  for (const int fd : {1, 2}) {
    const std::string number = std::to_string(fd);
    for (const std::string& name : {std::string(fd == 1 ? "/dev/stdout" : "/dev/stderr"),
                                    "/dev/fd/" + number, "/proc/self/fd/" + number}) {
      if (path == name) return fd;
    }
  }
  return -1;
}
