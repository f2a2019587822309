// A store failure while a run is replayed leaves the run pending: it is taken again at the next
// start, and nothing is lost.
#include "board/verify_queue.h"

#include <cstdio>
#include <exception>

#include "verify/verifier.h"

bool VerifyStoredRun(RunStore& store, int64_t id, RunResult* result) {
  const std::optional<std::string> recording = store.Recording(id);
  if (!recording) return false;
  const RunResult verified = VerifyRecording(*recording);
  // Written before *result is set: if the store throws, the exception reaches the caller and
  // *result is untouched.
  store.Finish(id, verified);
  if (result) *result = verified;
  return true;
}

VerifyQueue::VerifyQueue(RunStore& store, int threads) : Store_(store) {
  if (threads > 0) {
    // No lock is needed yet, as no thread has started.
    for (const int64_t id : Store_.Pending()) Ids_.push_back(id);
  }
  // Set in full before any thread starts: Write takes zero with no results as its signal to end.
  Working_ = threads;
  for (int i = 0; i < threads; ++i) Threads_.emplace_back([this] { Work(); });
  if (threads > 0) Writer_ = std::thread([this] { Write(); });
}

VerifyQueue::~VerifyQueue() {
  {
    const std::lock_guard lock(Lock_);
    Stopping_ = true;
  }
  Ready_.notify_all();
  // Verifiers are joined first, since they may still add results; the writer ends only after the
  // last of them has left.
  for (std::thread& t : Threads_) t.join();
  // The writer writes what the verifiers finished, then stops.
  ResultsReady_.notify_all();
  // With 0 threads the writer was never started, and joining it would throw.
  if (Writer_.joinable()) Writer_.join();
}

void VerifyQueue::Add(int64_t id) {
  // Without verifiers the id is dropped here.
  if (Threads_.empty()) return;
  {
    const std::lock_guard lock(Lock_);
    Ids_.push_back(id);
  }
  Ready_.notify_one();
}

size_t VerifyQueue::Waiting() {
  const std::lock_guard lock(Lock_);
  // Runs being replayed and results not yet written are not counted.
  return Ids_.size();
}

void VerifyQueue::Work() {
  for (;;) {
    int64_t id = 0;
    {
      std::unique_lock lock(Lock_);
      Ready_.wait(lock, [this] { return Stopping_ || !Ids_.empty(); });
      // Tested before the queue, so a stop leaves the waiting ids untaken.
      if (Stopping_) {
        --Working_;
        ResultsReady_.notify_all();
        return;
      }
      id = Ids_.front();
      Ids_.pop_front();
    }
    // An exception leaving a thread would end the program, so a failure costs only this run.
    try {
      const std::optional<std::string> recording = Store_.Recording(id);
      if (!recording) continue;
      RunResult result = VerifyRecording(*recording);
      {
        const std::lock_guard lock(Lock_);
        Results_.emplace_back(id, std::move(result));
      }
      ResultsReady_.notify_one();
    } catch (const std::exception& e) {
      std::fprintf(stderr, "starvolley-board: run %lld stays pending: %s\n",
                   static_cast<long long>(id), e.what());
    }
  }
}

void VerifyQueue::Write() {
  for (;;) {
    std::vector<std::pair<int64_t, RunResult>> batch;
    {
      std::unique_lock lock(Lock_);
      ResultsReady_.wait(lock, [this] { return !Results_.empty() || Working_ == 0; });
      // Results still held when the last verifier leaves are written first; the next round finds
      // none and returns.
      if (Results_.empty()) return;
      // Swapped out under the lock but written without it: if three results arrive during a write,
      // they form the next batch.
      batch.swap(Results_);
    }
    try {
      Store_.Finish(batch);
    } catch (const std::exception& e) {
      std::fprintf(stderr, "starvolley-board: %zu runs stay pending: %s\n", batch.size(), e.what());
    }
  }
}
