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
  void Finish(int64_t id, const RunResult& result) override;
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
  std::mutex WriterLock_;
  SqliteConnection Writer_;
  std::mutex PoolLock_;
  std::vector<std::unique_ptr<SqliteConnection>> Pool_;
  std::atomic<uint64_t> Generation_{1};
};
