// A program started with a standard descriptor closed ("2>&-") would hand that number to the
// next file or connection it opens, and then write its messages into it: into the X server's
// stream, say, where one warning leaves the game waiting inside Xlib for ever.
#pragma once

#include <string>

// Which standard descriptors were closed at start and are now /dev/null.
struct FilledDescriptors {
  bool Ok = true;  // false only when /dev/null could not be opened
  bool Closed[3] = {false, false, false};
  explicit operator bool() const { return Ok; }
};

// Opens /dev/null on each of descriptors 0, 1 and 2 that is closed, so that they stay what they
// are meant to be. Call it first in main, before anything opens a file or a connection.
FilledDescriptors OpenClosedStandardDescriptors();

// The standard descriptor (1 or 2) a name for an output stands for: "/dev/stdout",
// "/dev/fd/1", "/proc/self/fd/1" and their kin; -1 for any other name.
int StandardOutputNamed(const std::string& path);
