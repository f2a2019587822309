// starvolley-sim: runs the game headless from an input script and writes every frame's drawing
// as a trace. The command line, the input script, the clock and the trace: docs/trace-format.md.
#include <cstdio>
#include <new>
#include <string>
#include <vector>

#include "platform/files/standard_descriptors.h"
#include "tools/sim/sim_run.h"

int main(int argc, char** argv) {
  // Before anything opens a file, so that a closed standard output or error never becomes the
  // trace or the atlas.
  OpenClosedStandardDescriptors();
  // RunSim reports every failure itself; this is the last word should even copying the
  // command line run out of memory.
  try {
    return RunSim(std::vector<std::string>(argv + 1, argv + argc), stderr);
  } catch (...) {
    std::fputs("starvolley-sim: out of memory before the run began\n", stderr);
    return SimExit::Runtime;
  }
}
