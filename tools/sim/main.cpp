// starvolley-sim: runs the game headless from an input script and writes every frame's drawing
// as a trace. The command line, the input script, the clock and the trace: docs/trace-format.md.
#include <csignal>
#include <cstdio>
#include <new>
#include <string>
#include <vector>

#include "platform/files/standard_descriptors.h"
#include "tools/sim/sim_run.h"

int main(int argc, char** argv) {
  // Before anything opens a file, so that a closed standard output or error never becomes the
  // trace or the atlas.
  const FilledDescriptors filled = OpenClosedStandardDescriptors();
  // A trace piped into a reader that stops early ("| head"), or one over a file-size limit,
  // fails its next write and ends the run with a message, rather than killing it without a word.
  std::signal(SIGPIPE, SIG_IGN);
  std::signal(SIGXFSZ, SIG_IGN);
  // RunSim reports every failure itself; this is the last word should even copying the
  // command line run out of memory.
  try {
    return RunSim(std::vector<std::string>(argv + 1, argv + argc), stderr, filled.Closed[1]);
  } catch (...) {
    std::fputs("starvolley-sim: out of memory before the run began\n", stderr);
    return SimExit::Runtime;
  }
}
