// A recording of real play: an input script whose first line is "# starvolley recording: seed N",
// N the seed the game's generator got when the game seeded it. The line is a comment, so every
// reader of scripts reads a recording; the game and the simulator also take the seed from it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "services/frame_input.h"

// What every recording's first line starts with.
inline constexpr std::string_view kRecordingMark = "# starvolley recording:";

// The first line for seed N, with its line feed.
std::string RecordingLine(uint32_t seed);
// One frame's line, "dx dy b0 b1 esc" with its line feed, into out; its length. Room for the
// longest line: two 32-bit numbers with their signs, three flags, spaces and the line feed.
inline constexpr size_t kFrameLineBytes = 32;
size_t FrameLine(const FrameInput& input, char (&out)[kFrameLineBytes]);

struct Recording {
  std::optional<uint32_t> Seed;  // when the first line is a recording's
  std::vector<FrameInput> Frames;
};

// The script's frames and, when its first line is exactly a recording line, the seed. A first
// line that starts with kRecordingMark but is not of that form, or any malformed frame line,
// throws FileError naming the file (name) and the line.
Recording ParseRecording(std::string_view text, const std::string& name);

// The seed a run plays with, the same in every program: one the player gave (--seed, &seed=)
// wins over a recording's seed line. Nothing: neither says one, and the host seeds from its
// clock.
inline std::optional<uint32_t> SeedToPlay(std::optional<uint32_t> given,
                                          std::optional<uint32_t> recorded) {
  return given ? given : recorded;
}

// The file for game number n of a run: path itself for the first, then "-n" before the file
// name's extension ("run.rec", "run-2.rec", "run-3.rec"; "run", "run-2").
std::string GameFileName(const std::string& path, int n);
// The game number n (2 or more) whose GameFileName has name's form, read from the name alone:
// "run-3.rec" has the form of game 3 (of "run.rec", "run-3" of "run"); nothing for a name
// without a number before its extension.
std::optional<int> GameNumberInName(const std::string& name);
