// Reads the SQLite file straight through its own connection (the store's interface keeps the
// tokens and addresses to itself) after the SQLite store has brought its schema up to date,
// and writes to PostgreSQL a thousand runs to a transaction.
#include "board/board_migration.h"

#include <filesystem>

#include "board/store/sqlite_connection.h"
#include "board/store/sqlite_store.h"

MigrationCount MigrateBoard(const std::string& sqlitePath, PostgresStore& to) {
  if (!std::filesystem::is_regular_file(sqlitePath)) {
    throw StoreError(sqlitePath + ": no such board file");
  }
  { SqliteStore upgrade(sqlitePath); }
  SqliteConnection from(sqlitePath, false);
  MigrationCount count;
  std::vector<ImportedRun> batch;
  const auto flush = [&] {
    try {
      count.Added += to.Import(batch);
    } catch (const PgError& e) {
      // A unique key other than the recording's: the database holds another board's runs.
      if (e.State != "23505") throw;
      throw StoreError(
          "the PostgreSQL board holds other runs under the same ids; move a board "
          "into an empty database");
    }
    batch.clear();
  };
  {
    SqliteStatement s = from.Prepare(
        "SELECT r.id, n.display, r.state, r.reason, r.rules, r.seed, r.frames, r.start_frame, "
        "r.loss_frame, r.wave, r.level, r.ended, r.hash, r.submitted_ms, r.hidden, "
        "r.hide_reason, n.name_key, n.token_hash, n.created_ms, c.bytes, r.address "
        "FROM runs r JOIN names n ON n.id = r.name_id JOIN recordings c ON c.run_id = r.id "
        "ORDER BY r.id");
    while (s.Step()) {
      ImportedRun in;
      StoredRun& run = in.Run;
      run.Id = s.Int(0);
      run.Name = s.Text(1);
      run.State = s.Text(2);
      const bool hidden = s.Int(14) != 0;
      run.Status = hidden ? "hidden" : run.State;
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
      in.NameKey = s.Text(16);
      in.TokenHash = s.Text(17);
      in.NameCreatedMs = s.Int(18);
      in.Recording = s.Text(19);
      in.Address = s.Text(20);
      batch.push_back(std::move(in));
      ++count.Runs;
      if (batch.size() == 1000) flush();
    }
  }
  flush();
  SqliteStatement weeks = from.Prepare("SELECT starts_ms, seed, announced_ms FROM weeks");
  while (weeks.Step()) {
    to.ImportWeek(weeks.Int(0), {static_cast<uint32_t>(weeks.Int(1)), weeks.Int(2)});
    ++count.Weeks;
  }
  return count;
}
