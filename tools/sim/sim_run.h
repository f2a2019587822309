// One run of the simulator, from the command line to the exit status: the input files are read
// and checked whole, then the game's own start-up and loops run on the headless host with the
// trace recorder attached.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

// Exit statuses of a run.
namespace SimExit {
constexpr int Ok = 0;        // the game ended itself, or the script ran out
constexpr int Platform = 1;  // the atlas or glyphs could not be loaded, or the trace written
constexpr int BadInput = 2;  // a bad command line or a missing, unreadable or malformed file,
                             // one that is not a regular file, or one too large to be real
constexpr int Runtime = 3;   // a run-time error of the game, running out of memory, or any other
                             // failure nobody foresaw
}  // namespace SimExit

// args are the command line after the program's name; every message goes to errors, one line.
// standardOutputClosed: the program was started with standard output closed (">&-"), so a trace
// meant for it has nowhere to go and is refused.
int RunSim(const std::vector<std::string>& args, std::FILE* errors,
           bool standardOutputClosed = false);
