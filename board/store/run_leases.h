// RunLeases: the verifiers' side of a store that many machines share. A verifier claims one
// queued run of a rules' version it knows under a lease, replays it with no transaction open,
// and writes the result only if the lease is still its own: a verifier thought dead that comes
// back changes nothing, and a run whose verifier died is claimed again once its lease ends. A
// verifier renews its leases while it replays, so a lease need only outlast a few renewals, not
// the longest replay.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "verify/run_result.h"

struct ClaimedRun {
  int64_t Id = 0;
  int64_t LeaseId = 0;
  std::string Recording;
  // What the run was before this claim (a run reverify handed back has a result already).
  bool WasVerified = false;
  std::string WasState;
  std::string WasReason;
  int32_t WasWave = 0;
  int32_t WasLevel = 0;
  int64_t WasFrames = 0;
};

class RunLeases {
 public:
  virtual ~RunLeases() = default;
  // Tells the store that this verifier ("host:pid") is at work and knows these versions; it
  // says so again at least every 20 seconds while it runs.
  virtual void Announce(const std::string& verifier, const std::vector<int32_t>& rules) = 0;
  // The oldest queued run that nobody holds a live lease on, of one of these rules' versions or
  // of a version no verifier heard of in the last minute knows (to be rejected), now held by
  // owner ("host:pid/thread") for leaseMs; none when there is no such run. Throws StoreError.
  virtual std::optional<ClaimedRun> Claim(const std::string& owner,
                                          const std::vector<int32_t>& rules, int64_t leaseMs) = 0;
  // Extends the claim's lease to leaseMs from now while it is still this claim's; false when
  // it is not any more.
  virtual bool Renew(const ClaimedRun& claim, int64_t leaseMs) = 0;
  // Writes the result if the run's lease is still this claim's; false (and nothing written)
  // when another verifier has claimed it since.
  virtual bool FinishClaimed(const ClaimedRun& claim, const std::string& owner,
                             const RunResult& result) = 0;
  // How many times word came that runs were queued (or may have been); a verifier notes it
  // before it looks for work, then waits for it to change.
  virtual uint64_t WorkWord() = 0;
  // Waits at most timeoutMs for the count of words to differ from seen.
  virtual void WaitForWork(uint64_t seen, int64_t timeoutMs) = 0;
  // Hands every run back to the verifiers, its present result kept on show meanwhile; how many.
  virtual int64_t Requeue() = 0;
};
