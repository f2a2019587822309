// starvolley-board's commands for a board on PostgreSQL, beside the others (board_commands.h):
//   starvolley-board verify --postgres URL [--threads N] [--lease-seconds N] [--poll-seconds N]
//   starvolley-board migrate --from FILE --postgres URL
// and the parts the others take from here: the store a command line names, a server's
// verifier threads over a shared store, and reverify as a hand-back to the verifiers.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "board/lease_verifier.h"
#include "board/store/run_store.h"

// PostgreSQL at url when it is given, else the SQLite file at sqlitePath.
std::unique_ptr<RunStore> OpenBoardStore(const std::string& url, const std::string& sqlitePath);

// A server's verifier threads when its store is shared (claims under leases); none when the
// store is the server's alone (its own queue does the work) or threads is 0.
std::unique_ptr<LeaseVerifier> SharedStoreVerifiers(RunStore& store, int threads);

struct VerifyCommand {
  std::string Url;
  int Threads = 2;
  int64_t LeaseMs = 30'000;
  int64_t PollMs = 2'000;
};
// Verifies until SIGTERM or SIGINT, after printing "verifying" once connected.
int RunVerifyCommand(const VerifyCommand& command);

int RunMigrateCommand(const std::string& from, const std::string& url);

// reverify on a shared store: every run is handed back to the verifiers, its result on show
// until it is replayed; each changed result is logged by the verifier that finds it. Returns
// false for a store that is not shared (the caller replays the runs itself).
bool RequeueForVerifiers(RunStore& store);
