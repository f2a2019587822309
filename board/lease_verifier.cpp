// A verifier thread's round: claim, replay, finish; when there is nothing to claim, wait for
// word of a new run or the poll; when the store fails, wait a little longer each time (up to
// two seconds) and try again. A result that cannot be written yet is tried again for as long
// as the lease could still be its own: the finish checks the lease, so trying twice is safe.
#include "board/lease_verifier.h"

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>

#include "board/store/run_store.h"
#include "verify/verifier.h"

std::string LeaseOwnerName() {
  char host[256] = {};
  if (gethostname(host, sizeof host - 1) != 0) host[0] = '\0';
  return std::string(host) + ":" + std::to_string(getpid());
}

LeaseVerifier::LeaseVerifier(RunLeases& leases, LeaseVerifierOptions options)
    : Leases_(leases), Options_(std::move(options)) {
  if (Options_.Owner.empty()) Options_.Owner = LeaseOwnerName();
  if (!Options_.Verify) {
    Options_.Verify = [](std::string_view text) { return VerifyRecording(text); };
  }
  if (!Options_.Log) {
    Options_.Log = [](const std::string& line) {
      std::fprintf(stderr, "starvolley-board: %s\n", line.c_str());
    };
  }
  // Known at once, before any claim: a verifier started beside this one then leaves this one's
  // versions to it. A store that cannot be reached now hears of it with the first claim.
  try {
    Leases_.Announce(Options_.Owner, Options_.Rules);
  } catch (const StoreError& e) {
    StoreFailed(e.what());
  }
  for (int i = 0; i < Options_.Threads; ++i) Threads_.emplace_back([this, i] { Work(i); });
  Renewer_ = std::thread([this] { Renew(); });
}

LeaseVerifier::~LeaseVerifier() {
  {
    const std::lock_guard lock(Lock_);
    Stopping_ = true;
  }
  Stop_.notify_all();
  for (std::thread& t : Threads_) t.join();
  Renewer_.join();
}

void LeaseVerifier::Renew() {
  while (Pause(std::clamp<int64_t>(Options_.LeaseMs / 3, 1, 20'000))) {
    std::vector<ClaimedRun> held;
    {
      const std::lock_guard lock(Lock_);
      for (const auto& [thread, claim] : Held_) held.push_back(claim);
    }
    try {
      for (const ClaimedRun& claim : held) Leases_.Renew(claim, Options_.LeaseMs);
      Leases_.Announce(Options_.Owner, Options_.Rules);
    } catch (const StoreError& e) {
      StoreFailed(e.what());
    }
  }
}

bool LeaseVerifier::Pause(int64_t ms) {
  std::unique_lock lock(Lock_);
  return !Stop_.wait_for(lock, std::chrono::milliseconds(ms), [this] { return Stopping_; });
}

void LeaseVerifier::StoreFailed(const std::string& what) {
  const std::lock_guard lock(Lock_);
  if (StoreDown_) return;
  StoreDown_ = true;
  Options_.Log("the store failed, trying again: " + what);
}

void LeaseVerifier::StoreBack() {
  const std::lock_guard lock(Lock_);
  if (!StoreDown_) return;
  StoreDown_ = false;
  Options_.Log("the store is back; verifying");
}

namespace {
std::string Describe(const std::string& state, const std::string& reason, int64_t wave,
                     int64_t level, int64_t frames) {
  if (state == "accepted") {
    return "accepted, wave " + std::to_string(wave) + ", skill level " + std::to_string(level) +
           ", " + std::to_string(frames) + " frames";
  }
  return state + (reason.empty() ? "" : ": " + reason);
}
}  // namespace

void LeaseVerifier::Work(int thread) {
  const std::string owner = Options_.Owner + "/" + std::to_string(thread);
  int64_t backoffMs = 100;
  const auto failed = [&](const StoreError& e) {
    StoreFailed(e.what());
    const bool going = Pause(backoffMs);
    backoffMs = std::min<int64_t>(backoffMs * 2, 2000);
    return going;
  };
  for (;;) {
    {
      const std::lock_guard lock(Lock_);
      if (Stopping_) return;
    }
    std::optional<ClaimedRun> claim;
    const uint64_t word = Leases_.WorkWord();
    try {
      claim = Leases_.Claim(owner, Options_.Rules, Options_.LeaseMs);
    } catch (const StoreError& e) {
      if (!failed(e)) return;
      continue;
    }
    backoffMs = 100;
    StoreBack();
    if (!claim) {
      // Word of a new run wakes the wait; a slice at a time, so a stop is not kept waiting.
      for (int64_t waited = 0; waited < Options_.PollMs; waited += 250) {
        Leases_.WaitForWork(word, std::min<int64_t>(250, Options_.PollMs - waited));
        if (Leases_.WorkWord() != word) break;
        const std::lock_guard lock(Lock_);
        if (Stopping_) return;
      }
      continue;
    }
    {
      const std::lock_guard lock(Lock_);
      ClaimedRun lease;  // the claim without its recording
      lease.Id = claim->Id;
      lease.LeaseId = claim->LeaseId;
      Held_[thread] = lease;
    }
    const RunResult result = Options_.Verify(claim->Recording);
    {
      const std::lock_guard lock(Lock_);
      Held_.erase(thread);
    }
    const auto claimed = std::chrono::steady_clock::now();
    bool written = false;
    for (;;) {
      try {
        written = Leases_.FinishClaimed(*claim, owner, result);
        break;
      } catch (const StoreError& e) {
        // Past twice the lease, another verifier has surely taken the run: leave it to them.
        if (std::chrono::steady_clock::now() - claimed >
                std::chrono::milliseconds(2 * Options_.LeaseMs) ||
            !failed(e)) {
          break;
        }
      }
    }
    if (!written) {
      ++Lost_;
      Options_.Log("run " + std::to_string(claim->Id) +
                   ": its lease passed to another verifier; this result is not written");
      continue;
    }
    ++Finished_;
    StoreBack();
    if (claim->WasVerified) {
      const std::string was = Describe(claim->WasState, claim->WasReason, claim->WasWave,
                                       claim->WasLevel, claim->WasFrames);
      const std::string now = Describe(result.Accepted ? "accepted" : "rejected", result.Reason,
                                       result.Wave, result.Level, result.Frames);
      if (was != now) {
        Options_.Log("run " + std::to_string(claim->Id) + " reverified: " + was + " -> " + now);
      }
    }
  }
}
