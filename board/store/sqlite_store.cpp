// The SQLite store. Every statement is a constant with its values bound; a submission is one
// IMMEDIATE transaction, so the token check, the duplicate check and the insert see one state.
#include "board/store/sqlite_store.h"

#include <chrono>
#include <iterator>
#include <utility>

#include "board/store/sqlite_schema.h"

namespace {
// ReadRun reads these columns by position, so the two must change together. The trailing space
// lets callers append their WHERE clause directly.
constexpr const char* kRunColumns =
    "SELECT r.id, n.display, r.state, r.reason, r.rules, r.seed, r.frames, r.start_frame, "
    "r.loss_frame, r.wave, r.level, r.ended, r.hash, r.submitted_ms, r.hidden, r.hide_reason "
    "FROM runs r JOIN names n ON n.id = r.name_id ";

// When a result was written, kept for the board's keepers (how long verification takes).
int64_t VerifiedMs() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

// A hidden run keeps the verifier's verdict: with state 'accepted' and hidden 1, Status is
// "hidden", State is "accepted" and Reason comes from hide_reason.
StoredRun ReadRun(const SqliteStatement& s) {
  StoredRun run;
  run.Id = s.Int(0);
  run.Name = s.Text(1);
  const std::string state = s.Text(2);
  run.Verified = state != "pending";
  const bool hidden = s.Int(14) != 0;
  run.Status = hidden ? "hidden" : state;
  run.State = state;
  run.Reason = hidden ? s.Text(15) : s.Text(3);
  run.Rules = static_cast<int32_t>(s.Int(4));
  run.Seed = static_cast<uint32_t>(s.Int(5));
  run.Frames = s.Int(6);
  run.StartFrame = s.Int(7);
  run.LossFrame = s.Int(8);
  run.Wave = static_cast<int32_t>(s.Int(9));
  run.Level = static_cast<int32_t>(s.Int(10));
  run.Ended = s.Text(11);
  run.Hash = s.Text(12);
  run.SubmittedMs = s.Int(13);
  return run;
}

// Brings the file's schema up to the newest version, one step per transaction.
void Migrate(SqliteConnection& db) {
  int64_t version = 0;
  {
    // The inner scope resets this read before the first migration begins its transaction.
    SqliteStatement s = db.Prepare("PRAGMA user_version");
    if (s.Step()) version = s.Int(0);
  }
  const auto newest = static_cast<int64_t>(std::size(kSqliteMigrations));
  if (version > newest) {
    throw StoreError("the store's schema is version " + std::to_string(version) +
                     ", newer than this program's " + std::to_string(newest));
  }
  // The version doubles as the index of the next step: a new file reads 0, runs step 0 and is then
  // marked 1.
  for (; version < newest; ++version) {
    SqliteTransaction transaction(db);
    db.Execute(kSqliteMigrations[version]);
    db.Execute(("PRAGMA user_version = " + std::to_string(version + 1)).c_str());
    transaction.Commit();
  }
}
}  // namespace

// Borrows a pooled connection for one call, so reads do not wait for WriterLock_. The pool's lock
// is released before a new connection is opened, which may be slow.
SqliteStore::Reader::Reader(SqliteStore& store) : Store_(store) {
  {
    const std::lock_guard lock(Store_.PoolLock_);
    if (!Store_.Pool_.empty()) {
      Connection_ = std::move(Store_.Pool_.back());
      Store_.Pool_.pop_back();
    }
  }
  if (!Connection_) Connection_ = std::make_unique<SqliteConnection>(Store_.Path_, false);
}

// Callers declare their statement after the Reader, so it is destroyed first and the connection
// returns to the pool with its statement reset.
SqliteStore::Reader::~Reader() {
  const std::lock_guard lock(Store_.PoolLock_);
  Store_.Pool_.push_back(std::move(Connection_));
}

// The comma expression runs Migrate after Writer_ has opened the file and before Results_ opens
// it. This relies on Writer_ being initialized before Results_. Results_ is the connection that is
// not durable.
SqliteStore::SqliteStore(const std::string& path)
    : Path_(path), Writer_(path, true), Results_((Migrate(Writer_), path), false, false) {}

// Each early return rolls back a transaction that has written nothing yet. The lock is declared
// first, so it is still held during that rollback.
SubmitOutcome SqliteStore::Submit(const Submission& in) {
  const std::lock_guard lock(WriterLock_);
  SqliteTransaction transaction(Writer_);
  SubmitOutcome out;
  int64_t nameId = 0;
  {
    SqliteStatement s = Writer_.Prepare("SELECT id, token_hash FROM names WHERE name_key = ?1");
    s.Bind(1, in.NameKey);
    // An unknown name leaves nameId at 0 and What at Added; a token presented with it is not
    // looked at.
    if (s.Step()) {
      nameId = s.Int(0);
      if (!in.PresentedTokenHash) {
        out.What = SubmitOutcome::Kind::TokenNeeded;
      } else if (*in.PresentedTokenHash != s.Text(1)) {
        out.What = SubmitOutcome::Kind::TokenWrong;
      }
    }
  }
  if (out.What != SubmitOutcome::Kind::Added) return out;
  {
    // Hashes are unique across all names. For a new name nameId is still 0, which no stored run
    // has since generated ids start at 1, so a match then gives OtherName, and the name is not
    // created.
    SqliteStatement s = Writer_.Prepare("SELECT id, name_id FROM runs WHERE hash = ?1");
    s.Bind(1, in.Hash);
    if (s.Step()) {
      out.Id = s.Int(0);
      out.What =
          s.Int(1) == nameId ? SubmitOutcome::Kind::Duplicate : SubmitOutcome::Kind::OtherName;
      return out;
    }
  }
  if (nameId == 0) {
    Writer_
        .Prepare(
            "INSERT INTO names (name_key, display, token_hash, created_ms) VALUES (?1, ?2, ?3, ?4)")
        .Bind(1, in.NameKey)
        .Bind(2, in.Name)
        .Bind(3, in.NewTokenHash)
        .Bind(4, in.SubmittedMs)
        .Run();
    // This must be read before the run is inserted, because that insert replaces the connection's
    // last id.
    nameId = Writer_.LastInsertId();
    out.NewName = true;
  }
  // The state is left to the schema's default, 'pending', which is how Pending finds the run.
  Writer_.Prepare("INSERT INTO runs (name_id, hash, address, submitted_ms) VALUES (?1, ?2, ?3, ?4)")
      .Bind(1, nameId)
      .Bind(2, in.Hash)
      .Bind(3, in.Address)
      .Bind(4, in.SubmittedMs)
      .Run();
  out.Id = Writer_.LastInsertId();
  Writer_.Prepare("INSERT INTO recordings (run_id, bytes) VALUES (?1, ?2)")
      .Bind(1, out.Id)
      .BindBlob(2, in.Recording)
      .Run();
  // Generation_ stays as it is, because a pending run is on no board yet.
  transaction.Commit();
  return out;
}

std::optional<StoredRun> SqliteStore::Run(int64_t id) {
  Reader db(*this);
  // Static, so that its address stays the same and each connection's cache, keyed by pointer,
  // prepares it once.
  static const std::string sql = std::string(kRunColumns) + "WHERE r.id = ?1";
  SqliteStatement s = db->Prepare(sql.c_str());
  s.Bind(1, id);
  if (!s.Step()) return std::nullopt;
  return ReadRun(s);
}

std::optional<std::string> SqliteStore::Recording(int64_t id) {
  Reader db(*this);
  SqliteStatement s = db->Prepare("SELECT bytes FROM recordings WHERE run_id = ?1");
  s.Bind(1, id);
  if (!s.Step()) return std::nullopt;
  return s.Text(0);
}

std::vector<int64_t> SqliteStore::Pending() {
  Reader db(*this);
  SqliteStatement s = db->Prepare("SELECT id FROM runs WHERE state = 'pending' ORDER BY id");
  std::vector<int64_t> ids;
  while (s.Step()) ids.push_back(s.Int(0));
  return ids;
}

// Results go through Results_, whose last commits a machine crash may undo; runs that were pending
// are then pending again and Pending lists them. WriterLock_ is shared with Writer_, so the two
// connections do not compete for SQLite's write lock within this store. The hidden columns are not
// touched, so a hidden run stays hidden when it is verified again.
void SqliteStore::Finish(const std::vector<std::pair<int64_t, RunResult>>& results) {
  const std::lock_guard lock(WriterLock_);
  SqliteTransaction transaction(Results_);
  for (const auto& [id, r] : results) {
    Results_
        .Prepare(
            "UPDATE runs SET state = ?2, reason = ?3, rules = ?4, seed = ?5, frames = ?6, "
            "start_frame = ?7, loss_frame = ?8, wave = ?9, level = ?10, ended = ?11, "
            "verified_ms = ?12 WHERE id = ?1")
        .Bind(1, id)
        .Bind(2, r.Accepted ? "accepted" : "rejected")
        .Bind(3, r.Reason)
        .Bind(4, r.Rules)
        .Bind(5, static_cast<int64_t>(r.Seed))
        .Bind(6, r.Frames)
        .Bind(7, r.StartFrame)
        .Bind(8, r.LossFrame)
        .Bind(9, r.Wave)
        .Bind(10, r.Level)
        .Bind(11, r.Ended)
        .Bind(12, VerifiedMs())
        .Run();
  }
  transaction.Commit();
  // Moved on only after the commit, so that nobody sees the new number while the old rows are
  // still being read. A failure throws before this and leaves the number alone.
  ++Generation_;
}

std::vector<int64_t> SqliteStore::AllRuns() {
  Reader db(*this);
  SqliteStatement s = db->Prepare("SELECT id FROM runs ORDER BY id");
  std::vector<int64_t> ids;
  while (s.Step()) ids.push_back(s.Int(0));
  return ids;
}

int64_t SqliteStore::CountRuns() {
  Reader db(*this);
  SqliteStatement s = db->Prepare("SELECT count(*) FROM runs");
  return s.Step() ? s.Int(0) : 0;
}

// If a name has accepted runs at waves 5 and 7, only the one at wave 7 gets nth = 1 and is listed.
// Seed and time filters apply before that choice, so a week's board shows each name's best of that
// week. Frames are returned but do not affect the rank.
std::vector<BoardEntry> SqliteStore::Board(const BoardQuery& q) {
  Reader db(*this);
  // Each name's best first by the window, then the bests ranked the same way.
  SqliteStatement s = db->Prepare(
      "SELECT id, display, wave, level, frames, submitted_ms FROM ("
      "  SELECT r.id, n.display, r.wave, r.level, r.frames, r.submitted_ms, "
      "    row_number() OVER (PARTITION BY r.name_id "
      "      ORDER BY r.wave DESC, r.level DESC, r.submitted_ms, r.id) AS nth "
      "  FROM runs r JOIN names n ON n.id = r.name_id "
      "  WHERE r.state = 'accepted' AND r.hidden = 0 "
      "    AND (?1 IS NULL OR r.seed = ?1) AND r.submitted_ms >= ?2 AND r.submitted_ms < ?3"
      ") WHERE nth = 1 ORDER BY wave DESC, level DESC, submitted_ms, id LIMIT ?4 OFFSET ?5");
  if (q.Seed) {
    s.Bind(1, static_cast<int64_t>(*q.Seed));
  } else {
    // A NULL parameter makes the seed condition true for every row. Binding 0 would ask for seed 0
    // instead.
    s.BindNull(1);
  }
  s.Bind(2, q.FromMs).Bind(3, q.ToMs).Bind(4, q.Limit).Bind(5, q.Offset);
  std::vector<BoardEntry> entries;
  while (s.Step()) {
    BoardEntry e;
    // Ranks continue across pages: with Offset 100 the first entry is 101. Equal waves and levels
    // still get different ranks, as the time and the id break the tie.
    e.Rank = q.Offset + static_cast<int64_t>(entries.size()) + 1;
    e.Id = s.Int(0);
    e.Name = s.Text(1);
    e.Wave = static_cast<int32_t>(s.Int(2));
    e.Level = static_cast<int32_t>(s.Int(3));
    e.Frames = s.Int(4);
    e.SubmittedMs = s.Int(5);
    entries.push_back(std::move(e));
  }
  return entries;
}

std::vector<StoredRun> SqliteStore::RunsOf(const std::string& nameKey) {
  Reader db(*this);
  static const std::string sql =
      std::string(kRunColumns) + "WHERE n.name_key = ?1 ORDER BY r.id DESC";
  SqliteStatement s = db->Prepare(sql.c_str());
  s.Bind(1, nameKey);
  std::vector<StoredRun> runs;
  while (s.Step()) runs.push_back(ReadRun(s));
  return runs;
}

// Only the hidden columns change, so Unhide can bring the run back with its result intact. Hiding
// a hidden run replaces the reason and still returns true, because SQLite counts the rows matched,
// not those that differ.
bool SqliteStore::Hide(int64_t id, const std::string& reason) {
  const std::lock_guard lock(WriterLock_);
  Writer_.Prepare("UPDATE runs SET hidden = 1, hide_reason = ?2 WHERE id = ?1")
      .Bind(1, id)
      .Bind(2, reason)
      .Run();
  ++Generation_;
  // Changes tells of Writer_'s latest write, so it is read while the lock still keeps other
  // writers out.
  return Writer_.Changes() > 0;
}

bool SqliteStore::Unhide(int64_t id) {
  const std::lock_guard lock(WriterLock_);
  Writer_.Prepare("UPDATE runs SET hidden = 0, hide_reason = '' WHERE id = ?1").Bind(1, id).Run();
  // Moves on even for an unknown id, which costs a cache no more than a needless reload.
  ++Generation_;
  return Writer_.Changes() > 0;
}

// Once a week's seed is kept, the read alone answers and no write lock is taken. The inner scope
// gives the reader's connection back before waiting for the writer.
WeekSeed SqliteStore::SeedOfWeek(int64_t weekStartMs, uint32_t proposed, int64_t nowMs) {
  {
    Reader db(*this);
    SqliteStatement s = db->Prepare("SELECT seed, announced_ms FROM weeks WHERE starts_ms = ?1");
    s.Bind(1, weekStartMs);
    if (s.Step()) return {static_cast<uint32_t>(s.Int(0)), s.Int(1)};
  }
  const std::lock_guard lock(WriterLock_);
  Writer_
      .Prepare(
          "INSERT INTO weeks (starts_ms, seed, announced_ms) VALUES (?1, ?2, ?3) "
          "ON CONFLICT (starts_ms) DO NOTHING")
      .Bind(1, weekStartMs)
      .Bind(2, static_cast<int64_t>(proposed))
      .Bind(3, nowMs)
      .Run();
  // Another caller may have stored a seed since the first read, so the kept row is read back
  // instead of returning proposed. If two callers propose 7 and 9 and 7 is inserted first, the
  // second insert does nothing and both return 7 with its announcement time.
  SqliteStatement s = Writer_.Prepare("SELECT seed, announced_ms FROM weeks WHERE starts_ms = ?1");
  s.Bind(1, weekStartMs);
  if (!s.Step()) throw StoreError("the week's seed was not kept");
  return {static_cast<uint32_t>(s.Int(0)), s.Int(1)};
}
