// starvolley-board's commands: serving the board, and from a shell on its machine submitting a
// run and keeping the board (hide, unhide, reverify).
//   starvolley-board [--listen ADDR:PORT] [--db PATH] [--site DIR] [--post-limit N]
//                    [--verify-threads N] [--behind-proxy]
//   starvolley-board submit FILE --to URL --name NAME [--token TOKEN]
//   starvolley-board hide ID REASON [--db PATH]
//   starvolley-board unhide ID [--db PATH]
//   starvolley-board reverify [--db PATH] [--threads N]
#pragma once

#include <stdexcept>
#include <string>
#include <vector>

// Exit statuses.
namespace BoardExit {
constexpr int Ok = 0;
constexpr int Failed = 1;    // the store or the network failed; a submitted run was rejected
constexpr int BadInput = 2;  // a bad command line or file
}  // namespace BoardExit

// A wrong command line: the message, then the usage.
struct BoardUsageError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// args: the command line after the program's name.
int RunBoardCommand(const std::vector<std::string>& args);
// submit FILE --to URL --name NAME [--token TOKEN] (args[0] is "submit").
int RunSubmit(const std::vector<std::string>& args);
