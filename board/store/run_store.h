// RunStore: where a score board keeps its names, runs and weekly seeds. One interface for every
// store the board can run on; each implementation keeps these promises, and the store tests run
// against each (tests/board/store_test.cpp).
#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "verify/run_result.h"

// A run as the board shows it. Status is "pending", "accepted", "rejected" or "hidden" (a
// moderator took it off the boards; Reason is then the moderator's).
struct StoredRun {
  int64_t Id = 0;
  std::string Name;  // as its player first wrote it
  std::string Status;
  std::string State;  // what the verifier made of it, hidden or not: pending/accepted/rejected
  std::string Reason;
  int32_t Rules = 0;
  uint32_t Seed = 0;
  int64_t Frames = 0;
  int64_t StartFrame = 0;
  int64_t LossFrame = 0;
  int32_t Wave = 0;
  int32_t Level = 0;
  std::string Ended;
  std::string Hash;
  int64_t SubmittedMs = 0;  // milliseconds since 1970 UTC
  bool Verified = false;    // false while pending
};

// One submission: the recording, its hash, and who sent it.
struct Submission {
  std::string Name;     // trimmed and checked (board/client/player_name.h)
  std::string NameKey;  // the name as names are compared
  // The hash of the token the player presented, if any; and the hash of a fresh token the
  // store keeps for the name if the name is new.
  std::optional<std::string> PresentedTokenHash;
  std::string NewTokenHash;
  std::string Recording;
  std::string Hash;
  std::string Address;
  int64_t SubmittedMs = 0;
};

struct SubmitOutcome {
  enum class Kind {
    Added,        // a new run, pending
    Duplicate,    // the same recording was sent before under this name: that run
    OtherName,    // the same recording is already another name's run: that run
    TokenNeeded,  // the name has a token and none was presented
    TokenWrong,   // the presented token is not the name's
  };
  Kind What = Kind::Added;
  int64_t Id = 0;
  bool NewName = false;  // the name was made by this submission: its token goes back
};

// Which runs a board ranks: every accepted run that is not hidden, or only those on one seed
// submitted in [FromMs, ToMs).
struct BoardQuery {
  std::optional<uint32_t> Seed;
  int64_t FromMs = 0;
  int64_t ToMs = INT64_MAX;
  int64_t Limit = 100;
  int64_t Offset = 0;
};

struct BoardEntry {
  int64_t Rank = 0;
  int64_t Id = 0;
  std::string Name;
  int32_t Wave = 0;
  int32_t Level = 0;
  int64_t Frames = 0;
  int64_t SubmittedMs = 0;
};

struct WeekSeed {
  uint32_t Seed = 0;
  int64_t AnnouncedMs = 0;
};

class RunStore {
 public:
  virtual ~RunStore() = default;

  // Checks the token and the duplicate and adds the run, all in one transaction: when it
  // returns Added the run is committed. Throws StoreError when the store fails.
  virtual SubmitOutcome Submit(const Submission& submission) = 0;
  virtual std::optional<StoredRun> Run(int64_t id) = 0;
  virtual std::optional<std::string> Recording(int64_t id) = 0;
  // The ids of runs still pending, oldest first.
  virtual std::vector<int64_t> Pending() = 0;
  // Writes verified results, all in one transaction; each run becomes accepted or rejected.
  virtual void Finish(const std::vector<std::pair<int64_t, RunResult>>& results) = 0;
  void Finish(int64_t id, const RunResult& result) { Finish({{id, result}}); }
  // Every run's id, oldest first (for a replay of them all).
  virtual std::vector<int64_t> AllRuns() = 0;
  virtual int64_t CountRuns() = 0;

  // Best run per player, ranked by the wave reached, then the skill level, then the earlier
  // submission (then the lower id).
  virtual std::vector<BoardEntry> Board(const BoardQuery& query) = 0;
  // Every run of one name (compared as NameKey), newest first; none for an unknown name.
  virtual std::vector<StoredRun> RunsOf(const std::string& nameKey) = 0;

  // Hides a run from the boards with the moderator's reason, or shows it again; false for an
  // unknown id.
  virtual bool Hide(int64_t id, const std::string& reason) = 0;
  virtual bool Unhide(int64_t id) = 0;

  // The seed of the week that starts at weekStartMs: the one kept, or else `proposed`, kept
  // from now (nowMs) on. Two callers at once get the same seed.
  virtual WeekSeed SeedOfWeek(int64_t weekStartMs, uint32_t proposed, int64_t nowMs) = 0;

  // Changes with every write that can change a board, so a cache of boards knows when to go.
  virtual uint64_t BoardGeneration() = 0;
};

struct StoreError : std::runtime_error {
  using std::runtime_error::runtime_error;
};
