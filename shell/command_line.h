// The game's command line, GNU style (getopt_long): what the player asked for, or the text to
// print and the status to leave with when the program should not run the game at all.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "shell/settings.h"

// Every option of the game.
struct GameOptions {
  std::optional<WindowMode> Window;   // --windowed / --fullscreen, for this run only
  std::optional<std::string> Record;  // --record FILE: write the input of real play
  std::optional<std::string> Replay;  // --replay FILE: play a recording back
  bool Fast = false;                  // --fast: a replay as fast as it can go
  std::optional<std::string> Trace;   // --trace FILE: write the drawing of every frame
  std::optional<uint32_t> Seed;       // --seed N: the generator's seed in place of the clock
  bool Mute = false;                  // --mute: no sound this run
  std::optional<std::string> Board;   // --board URL: the score board a lost game may go to
  bool Weekly = false;                // --weekly: play the board's seed of this week
};

struct CommandLine {
  enum class Action { Run, Print, Fail };
  Action What = Action::Run;
  GameOptions Options;  // when What is Run
  // When What is Print: the text for standard output (help, version), exit status 0.
  // When What is Fail: the text for standard error (what is wrong, then the usage; or only what is
  // wrong when the options themselves are well formed, as two jobs for one file), exit 2.
  std::string Text;
  int ExitStatus = 0;
};

// The usage text of --help.
std::string GameUsage();
// "starvolley 1.0": the name and the project's version.
std::string GameVersion();

// Reads the arguments after the program's name. Never exits, prints and writes nothing (the
// files named are only looked at, to refuse one named for two jobs): the caller prints Text and
// leaves with ExitStatus unless What is Run.
CommandLine ParseCommandLine(const std::vector<std::string>& args);
