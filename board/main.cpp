// starvolley-board: the score board's server and its commands (board/board_commands.h).
#include <cstdio>
#include <string>
#include <vector>

#include "board/board_commands.h"
#include "platform/files/standard_descriptors.h"

int main(int argc, char** argv) {
  OpenClosedStandardDescriptors();
  try {
    return RunBoardCommand(std::vector<std::string>(argv + 1, argv + argc));
  } catch (...) {
    std::fputs("starvolley-board: out of memory\n", stderr);
    return BoardExit::Failed;
  }
}
