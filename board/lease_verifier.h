// The verifiers of a shared store: threads that claim queued runs under a lease, replay each
// with no transaction open while another thread renews the lease, and write the result only
// while the lease is still theirs. They
// wake when the store hears of a new run and look anyway every poll, and they ride out a store
// that is gone for a while: each failure is told once, and the work goes on when it is back.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "board/store/run_leases.h"
#include "verify/run_result.h"

struct LeaseVerifierOptions {
  int Threads = 2;
  // Who holds the leases, as the database shows it: this machine's name and process.
  std::string Owner;
  // How long a claim holds before another verifier may take the run: far longer than the
  // replay of a run at the frame cap takes (a fraction of a second).
  int64_t LeaseMs = 30'000;
  int64_t PollMs = 2'000;
  // The rules' versions this verifier knows, and how it replays a recording under them.
  std::vector<int32_t> Rules{kRulesVersion};
  std::function<RunResult(std::string_view)> Verify;
  // Where its lines go (standard error by default).
  std::function<void(const std::string&)> Log;
};

// "host:pid": who a verifier is, for its leases.
std::string LeaseOwnerName();

class LeaseVerifier {
 public:
  LeaseVerifier(RunLeases& leases, LeaseVerifierOptions options);
  // Finishes the runs being replayed and stops; runs claimed and not finished are claimed
  // again by others once their leases end.
  ~LeaseVerifier();
  LeaseVerifier(const LeaseVerifier&) = delete;
  LeaseVerifier& operator=(const LeaseVerifier&) = delete;

  int64_t Finished() const { return Finished_.load(); }
  int64_t Lost() const { return Lost_.load(); }

 private:
  void Work(int thread);
  // Renews the leases of the runs being replayed, every third of a lease (at most 20 s), and
  // tells the store again which rules' versions this verifier knows.
  void Renew();
  // Waits up to ms, less if stopping; false once stopping.
  bool Pause(int64_t ms);
  void StoreFailed(const std::string& what);
  void StoreBack();

  RunLeases& Leases_;
  LeaseVerifierOptions Options_;
  std::atomic<int64_t> Finished_{0};
  std::atomic<int64_t> Lost_{0};
  std::mutex Lock_;
  std::condition_variable Stop_;
  bool Stopping_ = false;
  bool StoreDown_ = false;
  std::vector<std::thread> Threads_;
  std::map<int, ClaimedRun> Held_;  // by thread: the claim it is replaying
  std::thread Renewer_;
};
