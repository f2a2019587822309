// starvolley-sim: runs the game headless from an input script and writes every frame's drawing
// as a trace (the trace format is in the project's notes on the simulator).
#include <cstdio>
#include <new>
#include <string>
#include <vector>

#include "tools/sim/sim_run.h"

int main(int argc, char** argv) {
  // RunSim reports every failure itself; this is the last word should even copying the
  // command line run out of memory.
  try {
    return RunSim(std::vector<std::string>(argv + 1, argv + argc), stderr);
  } catch (...) {
    std::fputs("starvolley-sim: out of memory before the run began\n", stderr);
    return SimExit::Runtime;
  }
}
