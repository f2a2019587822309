// WithoutComposeTable: while one lives, an X input method opened in this process reads no
// compose table. The game takes no typed text, only keys, so the table of dead-key and compose
// sequences is of no use to it; yet reading the locale's table (thousands of lines, a character
// at a time) is the largest part of starting SDL's video on X11, 10 to 15 ms before the first
// frame. Xlib reads the table named by XCOMPOSEFILE in place of the locale's: while this lives
// that is an empty one. The player's own setting, if any, comes back when it ends.
#pragma once

#include <optional>
#include <string>

class WithoutComposeTable {
 public:
  // Changes the environment: only while the program has no other thread.
  WithoutComposeTable();
  ~WithoutComposeTable();
  WithoutComposeTable(const WithoutComposeTable&) = delete;
  WithoutComposeTable& operator=(const WithoutComposeTable&) = delete;

 private:
  std::optional<std::string> Previous_;
};
