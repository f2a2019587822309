// The board's embedded store: one SQLite file in WAL mode, written through one connection and
// read through a small pool of others, so reads never wait for a write.
#pragma once

#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "board/store/run_store.h"
#include "board/store/sqlite_connection.h"

class SqliteStore final : public RunStore {
 public:
  // Opens the file, making it and its schema when it is not there yet. Throws StoreError.
  explicit SqliteStore(const std::string& path);

  SubmitOutcome Submit(const Submission& submission) override;
  std::optional<StoredRun> Run(int64_t id) override;
  std::optional<std::string> Recording(int64_t id) override;
  std::vector<int64_t> Pending() override;
  void Finish(const std::vector<std::pair<int64_t, RunResult>>& results) override;
  std::vector<int64_t> AllRuns() override;
  int64_t CountRuns() override;
  std::vector<BoardEntry> Board(const BoardQuery& query) override;
  std::vector<StoredRun> RunsOf(const std::string& nameKey) override;
  bool Hide(int64_t id, const std::string& reason) override;
  bool Unhide(int64_t id) override;
  WeekSeed SeedOfWeek(int64_t weekStartMs, uint32_t proposed, int64_t nowMs) override;
  uint64_t BoardGeneration() override { return Generation_.load(); }

 private:
  // A reader connection for the time it lives, back to the pool after.
  class Reader {
   public:
    explicit Reader(SqliteStore& store);
    ~Reader();
    Reader(const Reader&) = delete;
    Reader& operator=(const Reader&) = delete;
    SqliteConnection& operator*() { return *Connection_; }
    SqliteConnection* operator->() { return Connection_.get(); }

   private:
    SqliteStore& Store_;
    std::unique_ptr<SqliteConnection> Connection_;
  };

  std::string Path_;
  // Both writing connections take WriterLock_, so they never wait on each other inside SQLite.
  // A submission is written durably: its answer says it is kept. A result is not: one lost to
  // a power cut leaves its run pending, and a pending run is replayed at the next start.
  std::mutex WriterLock_;
  SqliteConnection Writer_;
  SqliteConnection Results_;
  std::mutex PoolLock_;
  std::vector<std::unique_ptr<SqliteConnection>> Pool_;
  std::atomic<uint64_t> Generation_{1};
};
