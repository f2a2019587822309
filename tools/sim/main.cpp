// starvolley-sim: runs the game headless from an input script and writes every frame's drawing
// as a trace. The command line, the input script, the clock and the trace: docs/trace-format.md.
#include <string>
#include <vector>

#include "tools/sim/sim_run.h"

int main(int argc, char** argv) {
  return RunSim(std::vector<std::string>(argv + 1, argv + argc), stderr);
}
