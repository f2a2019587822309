// starvolley-sim: runs the game headless from an input script and writes every frame's drawing
// as a trace (the trace format is in the project's notes on the simulator).
#include <string>
#include <vector>

#include "tools/sim/sim_run.h"

int main(int argc, char** argv) {
  return RunSim(std::vector<std::string>(argv + 1, argv + argc), stderr);
}
