// The verifier threads: runs waiting to be replayed, taken in the order they came, each
// replayed and its result handed to one writer thread, which writes every result that came
// meanwhile in one transaction, so no verifier waits for the store. The runs a store still holds
// as pending (a restart after a crash) are queued at start, before any new one.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

#include "board/store/run_store.h"

class VerifyQueue {
 public:
  // threads 0 verifies nothing (a server that leaves it to others).
  VerifyQueue(RunStore& store, int threads);
  VerifyQueue(const VerifyQueue&) = delete;
  VerifyQueue& operator=(const VerifyQueue&) = delete;
  // Finishes the run each thread is replaying and stops; the rest stay pending in the store.
  ~VerifyQueue();

  void Add(int64_t id);
  size_t Waiting();

 private:
  void Work();
  void Write();

  RunStore& Store_;
  std::mutex Lock_;
  std::condition_variable Ready_;
  std::deque<int64_t> Ids_;
  bool Stopping_ = false;
  std::condition_variable ResultsReady_;
  std::vector<std::pair<int64_t, RunResult>> Results_;
  int Working_ = 0;  // verifier threads not yet stopped
  std::vector<std::thread> Threads_;
  std::thread Writer_;
};

// Replays one stored run and writes its result; false when the run is not there.
bool VerifyStoredRun(RunStore& store, int64_t id, RunResult* result = nullptr);
