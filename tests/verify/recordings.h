// Small recordings for the verifier's and the board's tests: the game started at once, the ship
// under the enemies firing and swaying, then Escape.
#pragma once

#include <cstdint>
#include <string>

// seed, then `frames` frame lines: START in the first, Escape in the last.
inline std::string SwayingRun(uint32_t seed, int frames) {
  std::string text = "# starvolley recording: seed " + std::to_string(seed) + "\n";
  text += "-250 -200 1 0 0\n250 400 1 0 0\n";
  for (int i = 2; i + 1 < frames; ++i) text += (i / 100) % 2 == 0 ? "3 0 1 0 0\n" : "-3 0 1 0 0\n";
  text += "0 0 0 0 1\n";
  return text;
}
