// The PostgreSQL store. A submission is one READ COMMITTED transaction that locks its name's
// row, so the token check, the duplicate check and the insert see one state; the unique keys
// on names and hashes settle two machines' submissions at once. The verifiers' claim and
// finish are single short statements: nothing is held open while a run is replayed.
#include "board/store/postgres_store.h"

#include <poll.h>

#include <chrono>
#include <climits>
#include <cstdio>
#include <iterator>
#include <utility>

#include "board/store/postgres_schema.h"
#include "verify/verifier.h"

namespace {
// Where new runs are announced to the verifiers, and where a change of a board is told.
constexpr const char* kQueuedChannel = "board_runs";
// Listen spells both channel names out in its LISTEN statement, so a change here has to be made
// there too.
constexpr const char* kChangedChannel = "board_changed";
// The advisory lock every server's migration takes, so they run one after another.
constexpr int64_t kMigrationLock = 0x5374617276;  // "Starv"

// ReadRun reads these columns by position, from r.id at 0 to hide_reason at 15, so the order here
// and the numbers there change together. Callers append their own WHERE.
constexpr const char* kRunColumns =
    "SELECT r.id, n.display, r.state, r.reason, r.rules, r.seed, r.frames, r.start_frame, "
    "r.loss_frame, r.wave, r.level, r.ended, r.hash, r.submitted_ms, r.hidden, r.hide_reason "
    "FROM runs r JOIN names n ON n.id = r.name_id ";

StoredRun ReadRun(const PgResult& s, int row) {
  StoredRun run;
  run.Id = s.Int(row, 0);
  run.Name = s.Text(row, 1);
  run.State = s.Text(row, 2);
  // True for a rejected run as much as for an accepted one: it says that a result exists, not that
  // it was good.
  run.Verified = run.State != "pending";
  const bool hidden = s.Bool(row, 14);
  // Hiding covers the state without replacing it: Status and Reason show the hiding, while State
  // keeps what the verifier found. Import takes the two apart again by looking for the status
  // "hidden".
  run.Status = hidden ? "hidden" : run.State;
  run.Reason = hidden ? s.Text(row, 15) : s.Text(row, 3);
  run.Rules = static_cast<int32_t>(s.Int(row, 4));
  run.Seed = static_cast<uint32_t>(s.Int(row, 5));
  run.Frames = s.Int(row, 6);
  run.StartFrame = s.Int(row, 7);
  run.LossFrame = s.Int(row, 8);
  run.Wave = static_cast<int32_t>(s.Int(row, 9));
  run.Level = static_cast<int32_t>(s.Int(row, 10));
  run.Ended = s.Text(row, 11);
  run.Hash = s.Text(row, 12);
  run.SubmittedMs = s.Int(row, 13);
  return run;
}

std::vector<int64_t> Ids(const PgResult& s) {
  std::vector<int64_t> ids;
  for (int i = 0; i < s.Rows(); ++i) ids.push_back(s.Int(i, 0));
  return ids;
}

// The version a verifier must know to claim the run: the one its recording names; 0 for a
// recording whose rules line is garbage, which any verifier claims (and rejects).
int64_t ClaimRules(const std::string& recording) {
  const std::optional<int64_t> rules = RecordingRules(recording);
  // claim_rules is an INTEGER column, so a version above 2147483647 could not be stored and counts
  // as 0 too.
  return rules && *rules <= INT32_MAX ? *rules : 0;
}

// "{0,1,2}": the versions as a PostgreSQL array, 0 always among them.
std::string RulesArray(const std::vector<int32_t>& rules) {
  // The versions {3, 4} give "{0,3,4}", and an empty list gives "{0}", so even then the runs with
  // claim_rules 0 match.
  std::string text = "{0";
  for (const int32_t r : rules) text += "," + std::to_string(r);
  return text + "}";
}

// Adds the ten values that kResultSet numbers $3 to $12, in that order. The caller must have added
// exactly two before, the run's id as $1 and the verifier as $2. The same object comes back, so a
// $13 can be chained on.
PgParams& AddResult(PgParams& p, const RunResult& r) {
  return p.Add(r.Accepted ? "accepted" : "rejected")
      .Add(r.Reason)
      .Add(int64_t{r.Rules})
      .Add(static_cast<int64_t>(r.Seed))
      .Add(r.Frames)
      .Add(r.StartFrame)
      .Add(r.LossFrame)
      .Add(int64_t{r.Wave})
      .Add(int64_t{r.Level})
      .Add(r.Ended);
}

// The result is written and the run leaves the queue in one UPDATE. Since lease_id becomes NULL as
// well, a second FinishClaimed under the same lease finds no row.
constexpr const char* kResultSet =
    "state = $3, reason = $4, rules = $5, seed = $6, frames = $7, start_frame = $8, "
    "loss_frame = $9, wave = $10, level = $11, ended = $12, queued = false, lease_id = NULL, "
    "lease_owner = NULL, lease_until = NULL, verified_by = $2, verified_at = now() ";

// Brings the database's schema up to the newest version, one step per transaction.
void Migrate(PgConnection& db) {
  // With two steps in the array the newest version is 2. A database at version 1 then runs the
  // step at index 1 and records version 2.
  const auto newest = static_cast<int64_t>(std::size(kPostgresMigrations));
  for (;;) {
    PgTransaction transaction(db);
    // The lock lasts until the transaction ends. The version is read after it is held, so a server
    // that had to wait sees the steps the other one committed and does not repeat them.
    db.Exec("SELECT pg_advisory_xact_lock($1)", PgParams().Add(kMigrationLock));
    db.Execute(
        "CREATE TABLE IF NOT EXISTS board_migrations (version INTEGER PRIMARY KEY, "
        "applied_at TIMESTAMPTZ NOT NULL DEFAULT now())");
    const int64_t version =
        db.Exec("SELECT coalesce(max(version), 0) FROM board_migrations").Int(0, 0);
    // This must come before the array is indexed, as a newer database has a version past its end.
    // The throw rolls the transaction back.
    if (version > newest) {
      throw StoreError("the database's schema is version " + std::to_string(version) +
                       ", newer than this program's " + std::to_string(newest));
    }
    if (version == newest) {
      transaction.Commit();
      return;
    }
    // A step may hold several statements, which libpq accepts only in a call without parameters.
    // Its version row goes into the same transaction, so a step that fails leaves neither its
    // tables nor its number behind.
    db.Execute(kPostgresMigrations[version]);
    db.Exec("INSERT INTO board_migrations (version) VALUES ($1)", PgParams().Add(version + 1));
    transaction.Commit();
  }
}
}  // namespace

// The schema is brought up to date before the listening thread starts. If connecting or migrating
// throws, there is no thread yet that would have to be joined.
PostgresStore::PostgresStore(std::string url) : Url_(std::move(url)) {
  auto first = std::make_unique<PgConnection>(Url_);
  Migrate(*first);
  Give(std::move(first));
  Listener_ = std::thread([this] { Listen(); });
}

PostgresStore::~PostgresStore() {
  // The flag has to be set before the join, since Listen runs until it sees it. Listen looks
  // between its waits, and a wait for notices lasts 200 ms at most.
  Stopping_ = true;
  Listener_.join();
}

std::unique_ptr<PgConnection> PostgresStore::Take() {
  {
    const std::lock_guard lock(PoolLock_);
    if (!Pool_.empty()) {
      std::unique_ptr<PgConnection> connection = std::move(Pool_.back());
      Pool_.pop_back();
      // Marks the connection as not yet used by its new holder, which is how With tells a
      // connection that went stale in the pool from one lost halfway through the work.
      connection->UseBegins();
      return connection;
    }
  }
  // Connecting happens after the pool's lock is released, so a slow server does not hold up
  // threads that could take or give back a pooled connection.
  return std::make_unique<PgConnection>(Url_);
}

void PostgresStore::Give(std::unique_ptr<PgConnection> connection) {
  // A lost connection is not pooled; it is closed when the pointer goes out of scope.
  if (connection->Broken()) return;
  const std::lock_guard lock(PoolLock_);
  Pool_.push_back(std::move(connection));
}

// Runs use on a connection taken from the pool and gives the connection back afterwards. Since use
// may run a second time, it has to build its whole outcome inside itself, as Submit does with out.
// A PgTransaction inside use is already destroyed, and so rolled back, when the catch below is
// reached.
template <class Use>
auto PostgresStore::With(Use use) -> decltype(use(std::declval<PgConnection&>())) {
  for (int attempt = 0;; ++attempt) {
    std::unique_ptr<PgConnection> connection = Take();
    try {
      if constexpr (std::is_void_v<decltype(use(*connection))>) {
        use(*connection);
        Give(std::move(connection));
        return;
      } else {
        auto result = use(*connection);
        Give(std::move(connection));
        return result;
      }
    } catch (const PgError& e) {
      // A pooled connection the database dropped while it lay idle (a restart of the
      // database) fails on its first statement, before anything was done: try a new one.
      const bool retry = e.Lost && connection->Fresh() && attempt == 0;
      // After an ordinary failure, such as a violated constraint, the connection still works and
      // returns to the pool even though the error goes on to the caller. Once one statement has
      // succeeded, a lost connection is not retried, because part of the work may already have
      // been committed.
      if (!e.Lost) Give(std::move(connection));
      if (!retry) throw;
    }
  }
}

// Works through the name, the token, the hash and the insert in that order. The outcome counts as
// Added until a check says otherwise, and each return before the commit lets the transaction roll
// back.
SubmitOutcome PostgresStore::Submit(const Submission& in) {
  return With([&](PgConnection& db) {
    PgTransaction transaction(db);
    SubmitOutcome out;
    int64_t nameId = 0;
    // Finds the name and locks its row until the transaction ends, so two submissions under one
    // name go one after the other. It also judges the token: true means only that the name exists,
    // and What tells whether the token fits.
    const auto findName = [&] {
      const PgResult s = db.Exec("SELECT id, token_hash FROM names WHERE name_key = $1 FOR UPDATE",
                                 PgParams().Add(in.NameKey));
      if (s.Rows() == 0) return false;
      nameId = s.Int(0, 0);
      if (!in.PresentedTokenHash) {
        out.What = SubmitOutcome::Kind::TokenNeeded;
      } else if (*in.PresentedTokenHash != s.Text(0, 1)) {
        out.What = SubmitOutcome::Kind::TokenWrong;
      }
      return true;
    };
    if (!findName()) {
      // Two machines may make the same name at once: the one that loses waits for the other's
      // commit and then finds the name as made.
      const PgResult made = db.Exec(
          "INSERT INTO names (name_key, display, token_hash, created_ms) VALUES ($1, $2, $3, $4) "
          "ON CONFLICT (name_key) DO NOTHING RETURNING id",
          PgParams().Add(in.NameKey).Add(in.Name).Add(in.NewTokenHash).Add(in.SubmittedMs));
      if (made.Rows() == 1) {
        nameId = made.Int(0, 0);
        out.NewName = true;
      } else if (!findName()) {
        throw StoreError("the name was neither made nor found");
      }
    }
    // Reached with a missing or wrong token only when the name already existed, so nothing has
    // been written yet.
    if (out.What != SubmitOutcome::Kind::Added) return out;
    // A hash is unique over all names, so the same recording sent under a second name is found
    // here as well. It is then OtherName, and Id is that of the run already stored.
    const auto findRun = [&] {
      const PgResult s =
          db.Exec("SELECT id, name_id FROM runs WHERE hash = $1", PgParams().Add(in.Hash));
      if (s.Rows() == 0) return false;
      out.Id = s.Int(0, 0);
      out.What =
          s.Int(0, 1) == nameId ? SubmitOutcome::Kind::Duplicate : SubmitOutcome::Kind::OtherName;
      out.NewName = false;  // the transaction rolls back, and the name with it
      return true;
    };
    if (findRun()) return out;
    const PgResult added = db.Exec(
        "INSERT INTO runs (name_id, hash, recording, address, submitted_ms, claim_rules) "
        "VALUES ($1, $2, $3, $4, $5, $6) ON CONFLICT (hash) DO NOTHING RETURNING id",
        PgParams()
            .Add(nameId)
            .Add(in.Hash)
            .AddBytes(in.Recording)
            .Add(in.Address)
            .Add(in.SubmittedMs)
            .Add(ClaimRules(in.Recording)));
    // No row came back because another transaction stored the same hash after the first findRun.
    // The insert waited for that commit, and under READ COMMITTED the second findRun sees the row.
    if (added.Rows() == 0) {
      if (!findRun()) throw StoreError("the run was neither added nor found");
      return out;
    }
    out.Id = added.Int(0, 0);
    // Heard by every verifier once the run is committed.
    db.Exec("SELECT pg_notify($1, $2)", PgParams().Add(kQueuedChannel).Add(out.Id));
    // The one path that commits, so Submit never keeps a new name without its run.
    transaction.Commit();
    return out;
  });
}

std::optional<StoredRun> PostgresStore::Run(int64_t id) {
  static const std::string sql = std::string(kRunColumns) + "WHERE r.id = $1";
  return With([&](PgConnection& db) -> std::optional<StoredRun> {
    const PgResult s = db.Exec(sql.c_str(), PgParams().Add(id));
    if (s.Rows() == 0) return std::nullopt;
    return ReadRun(s, 0);
  });
}

std::optional<std::string> PostgresStore::Recording(int64_t id) {
  return With([&](PgConnection& db) -> std::optional<std::string> {
    const PgResult s = db.Exec("SELECT recording FROM runs WHERE id = $1", PgParams().Add(id));
    if (s.Rows() == 0) return std::nullopt;
    return s.Bytes(0, 0);
  });
}

// Goes by queued, not by state: runs that a verifier holds at the moment are in the list, and so
// are finished runs that Requeue handed back.
std::vector<int64_t> PostgresStore::Pending() {
  return With([&](PgConnection& db) {
    return Ids(db.Exec("SELECT id FROM runs WHERE queued ORDER BY id"));
  });
}

// Writes all the results in one transaction, so either all are kept or none. Unlike FinishClaimed
// it asks for no lease, and it overwrites whatever result and claim a run had.
void PostgresStore::Finish(const std::vector<std::pair<int64_t, RunResult>>& results) {
  static const std::string sql = std::string("UPDATE runs SET ") + kResultSet + "WHERE id = $1";
  With([&](PgConnection& db) {
    PgTransaction transaction(db);
    for (const auto& [id, r] : results) {
      PgParams p;
      p.Add(id).Add("this machine");
      db.Exec(sql.c_str(), AddResult(p, r));
    }
    db.Exec("SELECT pg_notify($1, '')", PgParams().Add(kChangedChannel));
    transaction.Commit();
  });
  // Comes after the commit: if the generation moved earlier, a reader could fetch the old board
  // and take it for the new one.
  ResultsChanged();
}

std::vector<int64_t> PostgresStore::AllRuns() {
  return With([&](PgConnection& db) { return Ids(db.Exec("SELECT id FROM runs ORDER BY id")); });
}

int64_t PostgresStore::CountRuns() {
  return With([&](PgConnection& db) { return db.Exec("SELECT count(*) FROM runs").Int(0, 0); });
}

// Turns waiting changes into a new generation at most once a second, and only when somebody asks.
// If results arrive 0.2 s and 0.7 s after the last step, calls before 1.0 s still get the old
// number, and the first call from then on moves it by one for both.
uint64_t PostgresStore::BoardGeneration() {
  const std::lock_guard lock(GenerationLock_);
  if (ChangePending_ && std::chrono::steady_clock::now() - LastChange_ >= std::chrono::seconds(1)) {
    ChangePending_ = false;
    LastChange_ = std::chrono::steady_clock::now();
    ++Generation_;
  }
  return Generation_;
}

void PostgresStore::ResultsChanged() {
  const std::lock_guard lock(GenerationLock_);
  ChangePending_ = true;
}

// Moves the generation at once, without the one-second limit, and takes in any change that was
// waiting. Other servers learn of it through the notice and Listen, where the limit does apply.
void PostgresStore::BoardChangedNow() {
  const std::lock_guard lock(GenerationLock_);
  ChangePending_ = false;
  LastChange_ = std::chrono::steady_clock::now();
  ++Generation_;
}

// Callers that ask the same question at the same time share one query. The first puts a future in
// the map and reads the database; the others wait on that future.
std::vector<BoardEntry> PostgresStore::Board(const BoardQuery& q) {
  // No seed becomes -1, which cannot clash with a real one, as an unsigned 32-bit seed is never
  // negative.
  const auto key =
      std::make_tuple(q.Seed ? int64_t{*q.Seed} : -1, q.FromMs, q.ToMs, q.Limit, q.Offset);
  std::promise<std::vector<BoardEntry>> mine;
  std::shared_future<std::vector<BoardEntry>> reading;
  {
    const std::lock_guard lock(BoardsLock_);
    const auto found = BoardsInFlight_.find(key);
    if (found != BoardsInFlight_.end()) {
      reading = found->second;
    } else {
      BoardsInFlight_.emplace(key, mine.get_future().share());
    }
  }
  // Waiting happens outside the lock, so boards with other keys can be read meanwhile.
  if (reading.valid()) return reading.get();  // a failure of that reading is thrown here too
  const auto done = [&] {
    const std::lock_guard lock(BoardsLock_);
    BoardsInFlight_.erase(key);
  };
  try {
    std::vector<BoardEntry> entries = QueryBoard(q);
    // The entry goes before the promise is filled, so a later caller starts a fresh reading
    // instead of getting a finished one. Those already waiting hold the shared future and still
    // get the result.
    done();
    mine.set_value(entries);
    return entries;
  } catch (...) {
    done();
    // Without this the waiting callers would get a broken promise in place of the real error.
    mine.set_exception(std::current_exception());
    throw;
  }
}

std::vector<BoardEntry> PostgresStore::QueryBoard(const BoardQuery& q) {
  // Each player's best by DISTINCT ON over the partial index in the board's order (the week's
  // over the index that leads with the seed), then those bests ranked, then their names.
  static constexpr const char* kAll =
      "SELECT b.id, n.display, b.wave, b.level, b.frames, b.submitted_ms FROM ("
      "  SELECT DISTINCT ON (name_id) id, name_id, wave, level, frames, submitted_ms FROM runs"
      "  WHERE state = 'accepted' AND NOT hidden AND submitted_ms >= $1 AND submitted_ms < $2"
      "  ORDER BY name_id, wave DESC, level DESC, submitted_ms, id) b "
      "JOIN names n ON n.id = b.name_id "
      "ORDER BY b.wave DESC, b.level DESC, b.submitted_ms, b.id LIMIT $3 OFFSET $4";
  // $1 to $4 mean the same as in kAll, and the seed comes last as $5. The times include $1 and
  // exclude $2. A player with wave 9 level 2 and wave 9 level 5 appears once, with level 5;
  // between players level on both, the earlier submission comes first.
  static constexpr const char* kWeek =
      "SELECT b.id, n.display, b.wave, b.level, b.frames, b.submitted_ms FROM ("
      "  SELECT DISTINCT ON (name_id) id, name_id, wave, level, frames, submitted_ms FROM runs"
      "  WHERE state = 'accepted' AND NOT hidden AND seed = $5"
      "    AND submitted_ms >= $1 AND submitted_ms < $2"
      "  ORDER BY name_id, wave DESC, level DESC, submitted_ms, id) b "
      "JOIN names n ON n.id = b.name_id "
      "ORDER BY b.wave DESC, b.level DESC, b.submitted_ms, b.id LIMIT $3 OFFSET $4";
  return With([&](PgConnection& db) {
    PgParams p;
    p.Add(q.FromMs).Add(q.ToMs).Add(q.Limit).Add(q.Offset);
    // Added only for kWeek: the server refuses a statement that is given more parameters than it
    // names.
    if (q.Seed) p.Add(static_cast<int64_t>(*q.Seed));
    const PgResult s = db.Exec(q.Seed ? kWeek : kAll, p);
    std::vector<BoardEntry> entries;
    for (int i = 0; i < s.Rows(); ++i) {
      BoardEntry e;
      // Ranks run on across pages: with an offset of 20 the first row is rank 21. Equal results
      // still get different ranks.
      e.Rank = q.Offset + i + 1;
      e.Id = s.Int(i, 0);
      e.Name = s.Text(i, 1);
      e.Wave = static_cast<int32_t>(s.Int(i, 2));
      e.Level = static_cast<int32_t>(s.Int(i, 3));
      e.Frames = s.Int(i, 4);
      e.SubmittedMs = s.Int(i, 5);
      entries.push_back(std::move(e));
    }
    return entries;
  });
}

// Newest id first, with pending, rejected and hidden runs among them. An unknown name gives an
// empty list.
std::vector<StoredRun> PostgresStore::RunsOf(const std::string& nameKey) {
  static const std::string sql =
      std::string(kRunColumns) + "WHERE n.name_key = $1 ORDER BY r.id DESC";
  return With([&](PgConnection& db) {
    const PgResult s = db.Exec(sql.c_str(), PgParams().Add(nameKey));
    std::vector<StoredRun> runs;
    for (int i = 0; i < s.Rows(); ++i) runs.push_back(ReadRun(s, i));
    return runs;
  });
}

// Leaves state and reason alone, so Unhide can bring the run back as it was. The update commits on
// its own before the notice goes out, so a server that hears the notice already reads the new
// board. An unknown id gives false.
bool PostgresStore::Hide(int64_t id, const std::string& reason) {
  const bool done = With([&](PgConnection& db) {
    const bool changed = db.Exec("UPDATE runs SET hidden = true, hide_reason = $2 WHERE id = $1",
                                 PgParams().Add(id).Add(reason))
                             .Changed() > 0;
    db.Exec("SELECT pg_notify($1, '')", PgParams().Add(kChangedChannel));
    return changed;
  });
  BoardChangedNow();
  return done;
}

bool PostgresStore::Unhide(int64_t id) {
  const bool done = With([&](PgConnection& db) {
    const bool changed = db.Exec("UPDATE runs SET hidden = false, hide_reason = '' WHERE id = $1",
                                 PgParams().Add(id))
                             .Changed() > 0;
    db.Exec("SELECT pg_notify($1, '')", PgParams().Add(kChangedChannel));
    return changed;
  });
  BoardChangedNow();
  return done;
}

// The first seed stored for a week wins, whoever proposes later. If two servers propose 7 and 9
// and the 7 is inserted first, both get 7, along with the time it was announced.
WeekSeed PostgresStore::SeedOfWeek(int64_t weekStartMs, uint32_t proposed, int64_t nowMs) {
  return With([&](PgConnection& db) {
    // The insert does nothing when the week has its seed; the select then reads that one.
    db.Exec(
        "INSERT INTO weeks (starts_ms, seed, announced_ms) VALUES ($1, $2, $3) "
        "ON CONFLICT (starts_ms) DO NOTHING",
        PgParams().Add(weekStartMs).Add(static_cast<int64_t>(proposed)).Add(nowMs));
    const PgResult s = db.Exec("SELECT seed, announced_ms FROM weeks WHERE starts_ms = $1",
                               PgParams().Add(weekStartMs));
    if (s.Rows() == 0) throw StoreError("the week's seed was not kept");
    return WeekSeed{static_cast<uint32_t>(s.Int(0, 0)), s.Int(0, 1)};
  });
}

// Adds the verifier or refreshes its row. Claim counts only verifiers seen within the last minute,
// so this has to be repeated more often than that for the versions to go on counting.
void PostgresStore::Announce(const std::string& verifier, const std::vector<int32_t>& rules) {
  With([&](PgConnection& db) {
    db.Exec(
        "INSERT INTO verifiers (owner, rules, seen) VALUES ($1, $2::integer[], clock_timestamp()) "
        "ON CONFLICT (owner) DO UPDATE SET rules = EXCLUDED.rules, seen = EXCLUDED.seen",
        PgParams().Add(verifier).Add(RulesArray(rules)));
    // Verifiers long gone (each start is a process of its own) are forgotten after a day.
    db.Execute("DELETE FROM verifiers WHERE seen < now() - interval '1 day'");
  });
}

// Takes the queued run with the lowest id whose lease is free or has run out, so the run of a
// verifier that died is picked up again. A run of version 3 goes to a verifier that knows {1, 2}
// only if no verifier seen in the last minute lists 3. Nothing to take gives nullopt.
std::optional<ClaimedRun> PostgresStore::Claim(const std::string& owner,
                                               const std::vector<int32_t>& rules, int64_t leaseMs) {
  // One statement, so its own short transaction: the row is locked only while it is marked,
  // and SKIP LOCKED lets every other verifier pass it by meanwhile. The lease is timed by the
  // database's clock, the same for every machine.
  static constexpr const char* kClaim =
      "UPDATE runs SET lease_id = nextval('run_leases'), lease_owner = $1, "
      "  lease_until = clock_timestamp() + $3::double precision * interval '1 millisecond', claims "
      "= claims + 1 "
      "WHERE id = (SELECT id FROM runs r WHERE queued AND (claim_rules = ANY($2::integer[]) "
      "    OR NOT EXISTS (SELECT 1 FROM verifiers v WHERE r.claim_rules = ANY(v.rules) "
      "      AND v.seen > clock_timestamp() - interval '1 minute')) "
      "  AND (lease_until IS NULL OR lease_until < clock_timestamp()) "
      "  ORDER BY id LIMIT 1 FOR UPDATE SKIP LOCKED) "
      "RETURNING id, lease_id, state, reason, wave, level, frames";
  return With([&](PgConnection& db) -> std::optional<ClaimedRun> {
    const PgResult s = db.Exec(kClaim, PgParams().Add(owner).Add(RulesArray(rules)).Add(leaseMs));
    if (s.Rows() == 0) return std::nullopt;
    ClaimedRun claim;
    claim.Id = s.Int(0, 0);
    // Each claim draws a new number, so once a run is claimed again the earlier holder's Renew and
    // FinishClaimed match no row.
    claim.LeaseId = s.Int(0, 1);
    claim.WasState = s.Text(0, 2);
    // Requeue leaves the old result in the row, so a run claimed for another check still carries
    // its earlier outcome in the Was fields.
    claim.WasVerified = claim.WasState != "pending";
    claim.WasReason = s.Text(0, 3);
    claim.WasWave = static_cast<int32_t>(s.Int(0, 4));
    claim.WasLevel = static_cast<int32_t>(s.Int(0, 5));
    claim.WasFrames = s.Int(0, 6);
    // Read apart from the claim: the claim's answer is small enough to lie whole in the
    // socket's buffer, so the claim commits even if this verifier stops reading right then (a
    // machine that hangs); a recording in the same answer would hold the row locked until the
    // verifier read it all, and no other verifier could take the run meanwhile.
    const PgResult recording =
        db.Exec("SELECT recording FROM runs WHERE id = $1", PgParams().Add(claim.Id));
    // The claim is already committed here. If this or the reading above fails, the run stays
    // leased and can be claimed again when the lease runs out.
    if (recording.Rows() == 0) throw StoreError("a claimed run is gone");
    claim.Recording = recording.Bytes(0, 0);
    return claim;
  });
}

// False means the claim is gone: the run was finished, handed back or claimed by another. A lease
// that has run out but that nobody took over can still be renewed.
bool PostgresStore::Renew(const ClaimedRun& claim, int64_t leaseMs) {
  return With([&](PgConnection& db) {
    return db.Exec(
                 "UPDATE runs SET lease_until = clock_timestamp() + "
                 "$3::double precision * interval '1 millisecond' "
                 "WHERE id = $1 AND lease_id = $2 AND queued",
                 PgParams().Add(claim.Id).Add(claim.LeaseId).Add(leaseMs))
               .Changed() > 0;
  });
}

// The lease number in the WHERE keeps a verifier that was overtaken from writing over the newer
// claim. Its result is then dropped, and false is returned. As with Renew, the lease number
// decides and not the time, so a late result counts if nobody took the run over.
bool PostgresStore::FinishClaimed(const ClaimedRun& claim, const std::string& owner,
                                  const RunResult& r) {
  static const std::string sql =
      std::string("UPDATE runs SET ") + kResultSet + "WHERE id = $1 AND lease_id = $13";
  const bool done = With([&](PgConnection& db) {
    PgParams p;
    p.Add(claim.Id).Add(owner);
    AddResult(p, r).Add(claim.LeaseId);
    const bool changed = db.Exec(sql.c_str(), p).Changed() > 0;
    // The notice goes out only when a row changed, so an overtaken verifier does not make every
    // server read its board again.
    if (changed) db.Exec("SELECT pg_notify($1, '')", PgParams().Add(kChangedChannel));
    return changed;
  });
  if (done) ResultsChanged();
  return done;
}

// Read this before looking for work and pass it to WaitForWork. If it is 4 and a run arrives
// during a Claim that found nothing, the count becomes 5 and the wait ends at once instead of
// missing the run.
uint64_t PostgresStore::WorkWord() {
  const std::lock_guard lock(WorkLock_);
  return WorkSignals_;
}

// Returns on a new signal, on the timeout or when the store is closing, without saying which, so
// the caller has to look for work itself.
void PostgresStore::WaitForWork(uint64_t seen, int64_t timeoutMs) {
  std::unique_lock lock(WorkLock_);
  WorkCv_.wait_for(lock, std::chrono::milliseconds(timeoutMs),
                   [&] { return WorkSignals_ != seen || Stopping_; });
}

// Hands back every run, hidden and finished ones included. States and results stay, so the board
// keeps its entries until new results replace them. Clearing the lease makes claims still held
// fail at their next Renew or FinishClaimed.
int64_t PostgresStore::Requeue() {
  return With([&](PgConnection& db) {
    const int64_t count =
        db.Exec(
              "UPDATE runs SET queued = true, lease_id = NULL, lease_owner = NULL, "
              "lease_until = NULL")
            .Changed();
    db.Exec("SELECT pg_notify($1, '')", PgParams().Add(kQueuedChannel));
    return count;
  });
}

// Copies runs with their ids in one transaction and returns how many were new. A hash already
// stored is skipped, so importing the same list again adds 0, and a name that exists keeps its own
// token. An id already taken by a run with another hash fails the whole import.
int64_t PostgresStore::Import(const std::vector<ImportedRun>& runs) {
  return With([&](PgConnection& db) {
    PgTransaction transaction(db);
    int64_t added = 0;
    bool anyPending = false;
    for (const ImportedRun& in : runs) {
      const StoredRun& run = in.Run;
      db.Exec(
          "INSERT INTO names (name_key, display, token_hash, created_ms) "
          "VALUES ($1, $2, $3, $4) ON CONFLICT (name_key) DO NOTHING",
          PgParams().Add(in.NameKey).Add(run.Name).Add(in.TokenHash).Add(in.NameCreatedMs));
      // The undoing of ReadRun: for a hidden run Reason holds why it was hidden, so it goes to
      // hide_reason and the reason column stays empty.
      const bool hidden = run.Status == "hidden";
      const bool pending = run.State == "pending";
      added +=
          db.Exec(
                "INSERT INTO runs (id, name_id, hash, recording, address, submitted_ms, "
                "claim_rules, state, queued, reason, rules, seed, frames, start_frame, "
                "loss_frame, wave, level, ended, hidden, hide_reason, verified_by, verified_at) "
                "SELECT $19::bigint, id, $2::text, $3::bytea, $4::text, $5::bigint, "
                "  $6::integer, $7::text, $7::text = 'pending', $8::text, $9::integer, "
                "  $10::bigint, $11::bigint, $12::bigint, $13::bigint, $14::integer, "
                "  $15::integer, $16::text, $17::boolean, $18::text, "
                "  CASE WHEN $7::text = 'pending' THEN '' ELSE 'another store' END, "
                "  CASE WHEN $7::text = 'pending' THEN NULL ELSE now() END "
                "FROM names WHERE name_key = $1 ON CONFLICT (hash) DO NOTHING",
                PgParams()
                    .Add(in.NameKey)
                    .Add(run.Hash)
                    .AddBytes(in.Recording)
                    .Add(in.Address)
                    .Add(run.SubmittedMs)
                    .Add(ClaimRules(in.Recording))
                    .Add(run.State)
                    .Add(hidden ? "" : run.Reason)
                    .Add(int64_t{run.Rules})
                    .Add(static_cast<int64_t>(run.Seed))
                    .Add(run.Frames)
                    .Add(run.StartFrame)
                    .Add(run.LossFrame)
                    .Add(int64_t{run.Wave})
                    .Add(int64_t{run.Level})
                    .Add(run.Ended)
                    .Add(hidden ? "true" : "false")
                    .Add(hidden ? run.Reason : "")
                    .Add(run.Id))
              .Changed();
      // Set even when the run was skipped as already stored; the notice then just makes the
      // verifiers look once more.
      anyPending |= pending;
    }
    if (anyPending) db.Exec("SELECT pg_notify($1, '')", PgParams().Add(kQueuedChannel));
    // New runs go on from the highest id kept.
    db.Execute("SELECT setval('runs_id_seq', greatest(1, (SELECT max(id) FROM runs)))");
    db.Exec("SELECT pg_notify($1, '')", PgParams().Add(kChangedChannel));
    transaction.Commit();
    return added;
  });
}

// A week that already has its seed keeps it, just as in SeedOfWeek.
void PostgresStore::ImportWeek(int64_t weekStartMs, const WeekSeed& seed) {
  With([&](PgConnection& db) {
    db.Exec(
        "INSERT INTO weeks (starts_ms, seed, announced_ms) VALUES ($1, $2, $3) "
        "ON CONFLICT (starts_ms) DO NOTHING",
        PgParams().Add(weekStartMs).Add(static_cast<int64_t>(seed.Seed)).Add(seed.AnnouncedMs));
  });
}

void PostgresStore::WakeWaiters() {
  {
    const std::lock_guard lock(WorkLock_);
    // Counted under the lock, so a waiter that has just checked the count and is about to sleep
    // cannot miss the change.
    ++WorkSignals_;
  }
  WorkCv_.notify_all();
}

void PostgresStore::Listen() {
  // One connection of its own, LISTENing; when it is lost it is made again, and since a word
  // may have gone by meanwhile, the board's generation moves on and the verifiers look anyway.
  std::unique_ptr<PgConnection> listener;
  int64_t backoffMs = 100;
  while (!Stopping_) {
    if (!listener || listener->Broken()) {
      listener.reset();
      try {
        listener = std::make_unique<PgConnection>(Url_);
        listener->Execute("LISTEN board_runs; LISTEN board_changed");
        backoffMs = 100;
        // Comes after LISTEN has succeeded, so whatever was announced before that moment is
        // covered by this one look and everything later arrives as a notice.
        ResultsChanged();
        WakeWaiters();
      } catch (const StoreError&) {
        listener.reset();
        // Sleeps in pieces of 50 ms so that closing the store need not wait out the whole pause.
        // The pauses grow from 100 to 200, 400, 800 and 1600 ms and then stay at 2000, until a
        // connection succeeds.
        for (int64_t waited = 0; waited < backoffMs && !Stopping_; waited += 50) {
          std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        backoffMs = std::min<int64_t>(backoffMs * 2, 2000);
        continue;
      }
    }
    // The 200 ms limit is there so that Stopping_ is looked at even when no notice comes.
    pollfd socket{PQsocket(listener->Raw()), POLLIN, 0};
    if (socket.fd < 0 || poll(&socket, 1, 200) < 0) continue;
    // Zero means that reading from the server failed, so the connection is dropped and the next
    // round makes a new one.
    if (PQconsumeInput(listener->Raw()) == 0) {
      listener.reset();
      continue;
    }
    bool queued = false;
    bool changed = false;
    // Takes all the notices that have arrived, so a burst on one channel leads to a single
    // wake-up. libpq leaves freeing each notice to the caller, and the channel's name is copied
    // before that.
    while (PGnotify* note = PQnotifies(listener->Raw())) {
      const std::string channel = note->relname;
      queued |= channel == kQueuedChannel;
      changed |= channel == kChangedChannel;
      PQfreemem(note);
    }
    if (changed) ResultsChanged();
    // Submit does not wake waiters itself, so even verifiers in the same process hear of a new run
    // through the database and this call.
    if (queued) WakeWaiters();
  }
}
