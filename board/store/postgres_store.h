// The board's store on PostgreSQL, for boards that outgrow one machine: any number of servers
// and verifiers on any machines share one database, and none keeps a run only in its memory.
// Connections are pooled; a lost one is dropped and the next use connects again, so the store
// comes back by itself when the database does. A listener connection hears the others' writes
// (LISTEN/NOTIFY), which wake the verifiers and move the board's generation on.
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <future>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include "board/store/pg_connection.h"
#include "board/store/run_leases.h"
#include "board/store/run_store.h"

// A run of another store with everything a store keeps of it.
struct ImportedRun {
  StoredRun Run;  // Status "hidden" with the moderator's Reason, or else State and its Reason
  std::string NameKey;
  std::string TokenHash;
  int64_t NameCreatedMs = 0;
  std::string Recording;
  std::string Address;
};

class PostgresStore final : public RunStore, public RunLeases {
 public:
  // Connects and makes or upgrades the schema. Throws StoreError.
  explicit PostgresStore(std::string url);
  ~PostgresStore() override;
  PostgresStore(const PostgresStore&) = delete;
  PostgresStore& operator=(const PostgresStore&) = delete;

  SubmitOutcome Submit(const Submission& submission) override;
  std::optional<StoredRun> Run(int64_t id) override;
  std::optional<std::string> Recording(int64_t id) override;
  std::vector<int64_t> Pending() override;
  using RunStore::Finish;
  void Finish(const std::vector<std::pair<int64_t, RunResult>>& results) override;
  std::vector<int64_t> AllRuns() override;
  int64_t CountRuns() override;
  std::vector<BoardEntry> Board(const BoardQuery& query) override;
  std::vector<StoredRun> RunsOf(const std::string& nameKey) override;
  bool Hide(int64_t id, const std::string& reason) override;
  bool Unhide(int64_t id) override;
  WeekSeed SeedOfWeek(int64_t weekStartMs, uint32_t proposed, int64_t nowMs) override;
  // Moves on at once for moderation, and at most once a second for results, so that a busy
  // board's cache holds for a second between the readings of its whole index.
  uint64_t BoardGeneration() override;

  void Announce(const std::string& verifier, const std::vector<int32_t>& rules) override;
  std::optional<ClaimedRun> Claim(const std::string& owner, const std::vector<int32_t>& rules,
                                  int64_t leaseMs) override;
  bool Renew(const ClaimedRun& claim, int64_t leaseMs) override;
  bool FinishClaimed(const ClaimedRun& claim, const std::string& owner,
                     const RunResult& result) override;
  uint64_t WorkWord() override;
  void WaitForWork(uint64_t seen, int64_t timeoutMs) override;
  int64_t Requeue() override;

  // Adds runs as they were in another store (the move of a board from SQLite), in one
  // transaction: their ids, names, tokens, results and moderation kept. A run whose recording
  // is there already is passed by, so a move can be run again; how many were added.
  int64_t Import(const std::vector<ImportedRun>& runs);
  // Keeps a week's seed as another store had it.
  void ImportWeek(int64_t weekStartMs, const WeekSeed& seed);

 private:
  // Runs use(connection) on a pooled connection; when the connection turns out to be lost
  // before any statement of this use went through, once more on a new one.
  template <class Use>
  auto With(Use use) -> decltype(use(std::declval<PgConnection&>()));
  std::unique_ptr<PgConnection> Take();
  void Give(std::unique_ptr<PgConnection> connection);
  std::vector<BoardEntry> QueryBoard(const BoardQuery& query);
  void ResultsChanged();
  void BoardChangedNow();
  void Listen();
  void WakeWaiters();

  std::string Url_;
  std::mutex PoolLock_;
  std::vector<std::unique_ptr<PgConnection>> Pool_;
  std::mutex GenerationLock_;
  uint64_t Generation_ = 1;
  bool ChangePending_ = false;
  std::chrono::steady_clock::time_point LastChange_;
  // The boards being read now: a reader that asks for one of them waits for that reading
  // instead of running the same query again beside it.
  std::mutex BoardsLock_;
  std::map<std::tuple<int64_t, int64_t, int64_t, int64_t, int64_t>,
           std::shared_future<std::vector<BoardEntry>>>
      BoardsInFlight_;
  std::mutex WorkLock_;
  std::condition_variable WorkCv_;
  uint64_t WorkSignals_ = 0;
  std::atomic<bool> Stopping_{false};
  std::thread Listener_;
};
