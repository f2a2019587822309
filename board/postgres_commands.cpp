// Each command says what it did in one line on standard output, and every failure in one line
// on standard error that starts with "starvolley-board: ".
#include "board/postgres_commands.h"

#include <pthread.h>
#include <signal.h>

#include <cstdio>

#include "board/board_migration.h"
#include "board/store/postgres_store.h"
#include "board/store/sqlite_store.h"

// Picks the store from the command line and runs the work that needs PostgreSQL: verifying,
// migrating and handing runs back. Whether a store is shared is found by casting it to RunLeases,
// not by asking which kind was opened. Store errors are not caught here and pass to the caller.
std::unique_ptr<RunStore> OpenBoardStore(const std::string& url, const std::string& sqlitePath) {
  if (!url.empty()) return std::make_unique<PostgresStore>(url);
  return std::make_unique<SqliteStore>(sqlitePath);
}

// The verifiers keep a reference to the store, so the store must outlive them.
std::unique_ptr<LeaseVerifier> SharedStoreVerifiers(RunStore& store, int threads) {
  auto* leases = dynamic_cast<RunLeases*>(&store);
  if (!leases || threads <= 0) return nullptr;
  LeaseVerifierOptions options;
  options.Threads = threads;
  return std::make_unique<LeaseVerifier>(*leases, options);
}

int RunVerifyCommand(const VerifyCommand& command) {
  // SIGINT and SIGTERM are waited for by this thread, blocked before the others start.
  sigset_t stopSignals;
  sigemptyset(&stopSignals);
  sigaddset(&stopSignals, SIGINT);
  sigaddset(&stopSignals, SIGTERM);
  // Threads started later inherit this mask, so a stop signal stays pending for sigwait instead of
  // ending the process.
  pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
  PostgresStore store(command.Url);
  LeaseVerifierOptions options;
  options.Threads = command.Threads;
  options.LeaseMs = command.LeaseMs;
  options.PollMs = command.PollMs;
  int got = 0;
  {
    // Leaving this scope joins the verifier's threads while the store still exists.
    LeaseVerifier verifier(store, options);
    std::printf("verifying\n");
    // A piped stdout is buffered, so without the flush a waiting parent would not see the word.
    std::fflush(stdout);
    sigwait(&stopSignals, &got);
  }
  return 0;
}

int RunMigrateCommand(const std::string& from, const std::string& url) {
  PostgresStore to(url);
  // With 10 runs and 7 added, the line reports 7 new and 3 there already.
  const MigrationCount count = MigrateBoard(from, to);
  std::printf("moved %lld runs (%lld new to PostgreSQL, %lld there already) and %lld weeks\n",
              static_cast<long long>(count.Runs), static_cast<long long>(count.Added),
              static_cast<long long>(count.Runs - count.Added),
              static_cast<long long>(count.Weeks));
  return 0;
}

bool RequeueForVerifiers(RunStore& store) {
  auto* leases = dynamic_cast<RunLeases*>(&store);
  if (!leases) return false;
  const int64_t count = leases->Requeue();
  std::printf(
      "handed %lld runs back to the verifiers; each changed result is logged by the verifier "
      "that replays it\n",
      static_cast<long long>(count));
  return true;
}
