// The move of a board from its SQLite file to PostgreSQL: everything there, as it was, and a
// second move that adds nothing.
#include <gtest/gtest.h>

#include "board/board_migration.h"
#include "board/postgres_cluster.h"
#include "board/store/postgres_store.h"
#include "board/store/sqlite_store.h"
#include "shell/temp_folder.h"
#include "verify/recording_hash.h"

namespace {
// Fills a SQLite board with an accepted, a rejected, a hidden and a pending run and one week's
// seed, moves it to a fresh PostgreSQL database and compares the two run by run. The moved board
// is then used, moved again and offered another board's file, so the later counts rest on the
// earlier steps. Submissions built here present the same token hash they bring as new, so a second
// run under a name is let in.
Submission Sub(const std::string& name, const std::string& recording, int64_t ms) {
  Submission s;
  s.Name = name;
  s.NameKey = "key-" + name;
  s.PresentedTokenHash = "hash-" + name;
  s.NewTokenHash = "hash-" + name;
  s.Recording = recording;
  s.Hash = Sha256Hex(recording);
  s.Address = "10.0.0.1";
  s.SubmittedMs = ms;
  return s;
}

TEST(MigrationTest, EveryRunNameAndWeekMovesAsItWas) {
  TempFolder folder;
  const std::string file = folder.Path() + "/board.db";
  std::vector<int64_t> ids;
  {
    // The block closes this store before the file is moved.
    SqliteStore sqliteStore(file);
    RunStore& sqlite = sqliteStore;
    RunResult accepted;
    accepted.Accepted = true;
    accepted.Seed = 77;
    accepted.Wave = 4;
    accepted.Level = 2;
    accepted.Frames = 900;
    accepted.Ended = "ended";
    RunResult rejected;
    rejected.Reason = "the game never started";
    ids.push_back(sqlite.Submit(Sub("Ace", "a1", 100)).Id);
    sqlite.Finish(ids.back(), accepted);
    // The explicit length of 4 keeps the zero byte and the 0xff after it, so the move is tried on
    // bytes that are not text.
    ids.push_back(sqlite.Submit(Sub("Bee", std::string("b1\0\xff", 4), 200)).Id);
    sqlite.Finish(ids.back(), rejected);
    ids.push_back(sqlite.Submit(Sub("Ace", "a2", 300)).Id);
    sqlite.Finish(ids.back(), accepted);
    sqlite.Hide(ids.back(), "a moderator's reason");
    ids.push_back(sqlite.Submit(Sub("Cat", "c1", 400)).Id);  // pending
    sqlite.SeedOfWeek(604800000, 12345, 604800001);
  }
  PostgresCluster cluster;
  cluster.CreateDatabase("board");
  PostgresStore pg(cluster.Url("board"));
  const MigrationCount count = MigrateBoard(file, pg);
  EXPECT_EQ(count.Runs, 4);
  EXPECT_EQ(count.Added, 4);
  EXPECT_EQ(count.Weeks, 1);

  SqliteStore sqliteStore(file);
  RunStore& sqlite = sqliteStore;
  for (const int64_t id : ids) {
    const StoredRun was = *sqlite.Run(id);
    const StoredRun now = *pg.Run(id);
    EXPECT_EQ(now.Name, was.Name);
    EXPECT_EQ(now.Status, was.Status);
    EXPECT_EQ(now.State, was.State);
    EXPECT_EQ(now.Reason, was.Reason);
    EXPECT_EQ(now.Wave, was.Wave);
    EXPECT_EQ(now.Seed, was.Seed);
    EXPECT_EQ(now.Hash, was.Hash);
    EXPECT_EQ(now.SubmittedMs, was.SubmittedMs);
    EXPECT_EQ(pg.Recording(id), sqlite.Recording(id));
  }
  EXPECT_EQ(pg.Pending(), std::vector<int64_t>{ids[3]});
  // Only Ace's first run is left to rank: Bee's is rejected, Ace's second hidden and Cat's
  // pending.
  EXPECT_EQ(pg.Board({}).size(), 1u);
  // Seed 1 is offered, but the week already has 12345 from the move, and the first seed stays.
  EXPECT_EQ(pg.SeedOfWeek(604800000, 1, 2).Seed, 12345u);
  // The names keep their tokens; new runs go on after the moved ones.
  EXPECT_EQ(pg.Submit(Sub("Ace", "a3", 500)).Id, ids.back() + 1);
  Submission wrong = Sub("Bee", "b2", 600);
  wrong.PresentedTokenHash = "guess";
  EXPECT_EQ(pg.Submit(wrong).What, SubmitOutcome::Kind::TokenWrong);

  const MigrationCount again = MigrateBoard(file, pg);
  EXPECT_EQ(again.Runs, 4);
  EXPECT_EQ(again.Added, 0);
  // Four moved runs and Ace's a3; the submission with the wrong token left nothing.
  EXPECT_EQ(pg.CountRuns(), 5);
  EXPECT_THROW(MigrateBoard(folder.Path() + "/none.db", pg), StoreError);

  // Another board's file, whose run 1 is another recording, is refused whole.
  const std::string other = folder.Path() + "/other.db";
  {
    SqliteStore otherStore(other);
    otherStore.Submit(Sub("Dog", "d1", 700));
  }
  // Caught by hand, not with EXPECT_THROW, because the message is checked too.
  try {
    MigrateBoard(other, pg);
    ADD_FAILURE() << "another board's runs were taken";
  } catch (const StoreError& e) {
    EXPECT_NE(std::string(e.what()).find("empty database"), std::string::npos) << e.what();
  }
  EXPECT_EQ(pg.CountRuns(), 5);
}
}  // namespace
