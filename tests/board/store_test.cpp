// The store's promises, the same for every store (store_factories.h): submissions with their
// tokens and duplicates in one transaction, results, boards, a player's runs, moderation, the
// week's seed, what survives a restart, and SQL in every field kept as text.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <thread>

#include "board/store_factories.h"
#include "shell/temp_folder.h"
#include "verify/recording_hash.h"

namespace {
using Kind = SubmitOutcome::Kind;

// Runs each test once for every store that StoreFactories gives, through the RunStore interface
// alone, so the stores must behave alike. The fixture opens a store in a new folder before each
// test. Sub builds a submission, and Accepted takes one through Submit and Finish to an accepted
// run, the state the board tests start from. Token hashes are plain strings made from the name, so
// a test can present the right token, a wrong one or none. The tests go from single submissions
// through ranking and moderation to reopening and threads.
class StoreTest : public ::testing::TestWithParam<StoreFactory> {
 protected:
  void SetUp() override { Store = GetParam().Open(Folder.Path()); }

  // A submission of `recording` under `name`, with the token `token` if not empty.
  Submission Sub(const std::string& name, const std::string& recording,
                 const std::string& token = "", int64_t ms = 1000) {
    Submission s;
    s.Name = name;
    s.NameKey = name;
    // Lowers ASCII letters only, 'A' (65) becoming 'a' (97); other bytes pass unchanged. Names
    // that differ just in such case share a key.
    std::transform(s.NameKey.begin(), s.NameKey.end(), s.NameKey.begin(),
                   [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; });
    // An empty token leaves the hash unset, which a store answers differently from a wrong one:
    // TokenNeeded, not TokenWrong.
    if (!token.empty()) s.PresentedTokenHash = "hash-of-" + token;
    // The hash a new name is made with. For "Ace" it is "hash-of-Ace-token", so later runs get in
    // with the token "Ace-token".
    s.NewTokenHash = "hash-of-" + name + "-token";
    s.Recording = recording;
    s.Hash = Sha256Hex(recording);
    s.Address = "127.0.0.1";
    s.SubmittedMs = ms;
    return s;
  }

  int64_t Accepted(const std::string& name, const std::string& recording, int32_t wave,
                   int32_t level, int64_t ms, uint32_t seed = 5) {
    // The token is presented every time: a name's first run is added with it as well, and later
    // runs need it, so callers need not know which this is.
    const SubmitOutcome out = Store->Submit(Sub(name, recording, name + "-token", ms));
    // EXPECT and not ASSERT, since ASSERT returns without a value and cannot stand in a function
    // that returns the id.
    EXPECT_EQ(out.What, Kind::Added) << name << " " << recording;
    RunResult r;
    r.Accepted = true;
    r.Seed = seed;
    r.Wave = wave;
    r.Level = level;
    r.Frames = 100;
    r.Ended = "ended";
    Store->Finish(out.Id, r);
    return out.Id;
  }

  // Declared before Store, so it is destroyed after it: the store is closed before its folder is
  // removed.
  TempFolder Folder;
  std::unique_ptr<RunStore> Store;
};

TEST_P(StoreTest, AFirstRunMakesTheNameAndIsPendingWithItsBytesKept) {
  // The length is given because the text holds a zero byte. The 36 bytes are the 35 written out
  // and the literal's own closing zero.
  const std::string bytes("# starvolley recording: seed 1\n\0\xff\r\n", 36);
  const SubmitOutcome out = Store->Submit(Sub("Ace", bytes));
  EXPECT_EQ(out.What, Kind::Added);
  EXPECT_TRUE(out.NewName);
  const std::optional<StoredRun> run = Store->Run(out.Id);
  ASSERT_TRUE(run);
  EXPECT_EQ(run->Name, "Ace");
  EXPECT_EQ(run->Status, "pending");
  EXPECT_FALSE(run->Verified);
  EXPECT_EQ(run->Hash, Sha256Hex(bytes));
  EXPECT_EQ(run->SubmittedMs, 1000);
  EXPECT_EQ(Store->Recording(out.Id), bytes);
  EXPECT_EQ(Store->Pending(), std::vector<int64_t>{out.Id});
  // An id that no run has gives an empty optional, not an error.
  EXPECT_FALSE(Store->Run(out.Id + 1));
  EXPECT_FALSE(Store->Recording(out.Id + 1));
}

TEST_P(StoreTest, ALaterRunUnderTheNameNeedsItsToken) {
  ASSERT_EQ(Store->Submit(Sub("Ace", "a")).What, Kind::Added);
  EXPECT_EQ(Store->Submit(Sub("Ace", "b")).What, Kind::TokenNeeded);
  EXPECT_EQ(Store->Submit(Sub("Ace", "b", "guess")).What, Kind::TokenWrong);
  // The key compares names without regard to case; the name keeps its first spelling.
  const SubmitOutcome ok = Store->Submit(Sub("ACE", "b", "Ace-token"));
  EXPECT_EQ(ok.What, Kind::Added);
  EXPECT_FALSE(ok.NewName);
  EXPECT_EQ(Store->Run(ok.Id)->Name, "Ace");
  // Of four submissions the two refused ones left no run behind.
  EXPECT_EQ(Store->CountRuns(), 2);
}

TEST_P(StoreTest, TheSameRecordingTwiceIsOneRun) {
  const SubmitOutcome first = Store->Submit(Sub("Ace", "same"));
  const SubmitOutcome again = Store->Submit(Sub("Ace", "same", "Ace-token"));
  EXPECT_EQ(again.What, Kind::Duplicate);
  EXPECT_EQ(again.Id, first.Id);
  // Sent under another name, the recording is refused, and the answer carries the id of the run
  // that already has it.
  const SubmitOutcome other = Store->Submit(Sub("Bee", "same"));
  EXPECT_EQ(other.What, Kind::OtherName);
  EXPECT_EQ(other.Id, first.Id);
  EXPECT_EQ(Store->CountRuns(), 1);
  // The refused name was not made either: its first real run makes it.
  EXPECT_TRUE(Store->Submit(Sub("Bee", "own")).NewName);
}

TEST_P(StoreTest, AFinishedRunCarriesItsResult) {
  const int64_t id = Store->Submit(Sub("Ace", "a")).Id;
  RunResult r;
  r.Accepted = false;
  r.Reason = "the game never started";
  // The largest 32-bit unsigned value; a store that kept seeds as signed 32-bit numbers would not
  // give it back.
  r.Seed = 4294967295u;
  r.Frames = 12;
  r.Ended = "ended";
  r.Rules = 1;
  Store->Finish(id, r);
  const StoredRun run = *Store->Run(id);
  EXPECT_EQ(run.Status, "rejected");
  EXPECT_EQ(run.Reason, "the game never started");
  EXPECT_EQ(run.Seed, 4294967295u);
  EXPECT_EQ(run.Frames, 12);
  // Verified means that a result is in, not that the run was accepted: this one is rejected.
  EXPECT_TRUE(run.Verified);
  EXPECT_TRUE(Store->Pending().empty());
}

TEST_P(StoreTest, ResultsWrittenTogetherAreEachTheirRunsOwn) {
  const int64_t a = Store->Submit(Sub("Ace", "a")).Id;
  const int64_t b = Store->Submit(Sub("Bee", "b")).Id;
  RunResult good;
  good.Accepted = true;
  good.Wave = 3;
  RunResult bad;
  bad.Reason = "not a recording: it is empty";
  // The overload that takes many results at once; one accepted and one rejected would show results
  // landing on the wrong run.
  Store->Finish({{a, good}, {b, bad}});
  EXPECT_EQ(Store->Run(a)->Status, "accepted");
  EXPECT_EQ(Store->Run(a)->Wave, 3);
  EXPECT_EQ(Store->Run(b)->Status, "rejected");
  EXPECT_EQ(Store->Run(b)->Reason, "not a recording: it is empty");
  EXPECT_TRUE(Store->Pending().empty());
}

// Order is by wave, then level, then the earlier submission, with one entry for each player. Bee
// (5, 2) leads; Cat and Ace tie at (5, 0), and Cat's 150 ms comes before Ace's 200. Dog's level 9
// does not make up for wave 2.
TEST_P(StoreTest, TheBoardRanksEachPlayersBestRun) {
  Accepted("Ace", "a1", 3, 1, 100);
  const int64_t aceBest = Accepted("Ace", "a2", 5, 0, 200);
  const int64_t bee = Accepted("Bee", "b1", 5, 2, 300);  // same wave, higher level
  const int64_t cat = Accepted("Cat", "c1", 5, 0, 150);  // same wave and level, earlier
  const int64_t dog = Accepted("Dog", "d1", 2, 9, 50);
  const int64_t rejected = Store->Submit(Sub("Eel", "e1")).Id;
  RunResult no;
  no.Reason = "the game never started";
  Store->Finish(rejected, no);
  Store->Submit(Sub("Fox", "f1"));  // pending

  const std::vector<BoardEntry> all = Store->Board({});
  std::vector<int64_t> ids;
  for (const BoardEntry& e : all) ids.push_back(e.Id);
  EXPECT_EQ(ids, (std::vector<int64_t>{bee, cat, aceBest, dog}));
  EXPECT_EQ(all[0].Rank, 1);
  EXPECT_EQ(all[0].Name, "Bee");
  EXPECT_EQ(all[0].Wave, 5);
  EXPECT_EQ(all[0].Level, 2);

  BoardQuery page;
  page.Limit = 2;
  // Skips Bee and Cat. The ranks still count from the top of the whole board, so this page begins
  // at 3, not 1.
  page.Offset = 2;
  const std::vector<BoardEntry> second = Store->Board(page);
  ASSERT_EQ(second.size(), 2u);
  EXPECT_EQ(second[0].Rank, 3);
  EXPECT_EQ(second[0].Id, aceBest);

  // A hidden run leaves the board; the player's next best takes its place.
  const uint64_t before = Store->BoardGeneration();
  EXPECT_TRUE(Store->Hide(aceBest, "a cheat's recording"));
  EXPECT_NE(Store->BoardGeneration(), before);
  // Ace stays third with the wave 3 run, still ahead of Dog's wave 2.
  EXPECT_EQ(Store->Board({})[2].Wave, 3);
  EXPECT_EQ(Store->Run(aceBest)->Status, "hidden");
  EXPECT_EQ(Store->Run(aceBest)->Reason, "a cheat's recording");
  EXPECT_TRUE(Store->Unhide(aceBest));
  EXPECT_EQ(Store->Board({})[2].Id, aceBest);
  EXPECT_FALSE(Store->Hide(9999, "no such run"));
  EXPECT_FALSE(Store->Unhide(9999));
}

TEST_P(StoreTest, TheWeeksBoardTakesOnlyItsSeedAndItsTime) {
  Accepted("Ace", "a1", 9, 0, 100, 7);  // before the week
  // Ace's wave 9 run is better but too early, so the best run must be picked among those inside
  // the week, not picked first and then filtered.
  const int64_t inWeek = Accepted("Ace", "a2", 2, 0, 1000, 7);
  Accepted("Bee", "b1", 8, 0, 1000, 8);  // another seed
  Accepted("Cat", "c1", 8, 0, 5000, 7);  // after the week
  BoardQuery week;
  week.Seed = 7;
  week.FromMs = 500;
  // The end is exclusive: Cat's run at exactly 5000 is left out.
  week.ToMs = 5000;
  const std::vector<BoardEntry> entries = Store->Board(week);
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(entries[0].Id, inWeek);
}

TEST_P(StoreTest, APlayersRunsAreAllListedNewestFirst) {
  const int64_t a = Accepted("Ace", "a1", 1, 0, 100);
  const int64_t b = Store->Submit(Sub("Ace", "a2", "Ace-token")).Id;
  Store->Hide(a, "hidden for a test");
  // Looked up by key, not by the shown name. Hidden and pending runs are listed here, though the
  // board leaves them out.
  const std::vector<StoredRun> runs = Store->RunsOf("ace");
  ASSERT_EQ(runs.size(), 2u);
  EXPECT_EQ(runs[0].Id, b);
  EXPECT_EQ(runs[0].Status, "pending");
  EXPECT_EQ(runs[1].Status, "hidden");
  EXPECT_TRUE(Store->RunsOf("nobody").empty());
}

TEST_P(StoreTest, SqlInEveryFieldIsKeptAsText) {
  const std::string evil = "x'); DROP TABLE runs; --";
  Submission s = Sub(evil, evil);
  s.Address = evil;
  s.PresentedTokenHash.reset();
  const int64_t id = Store->Submit(s).Id;
  RunResult r;
  r.Reason = evil;
  r.Ended = evil;
  Store->Finish(id, r);
  EXPECT_TRUE(Store->Hide(id, evil));
  const StoredRun run = *Store->Run(id);
  EXPECT_EQ(run.Name, evil);
  EXPECT_EQ(run.Reason, evil);
  EXPECT_EQ(run.Ended, evil);
  EXPECT_EQ(*Store->Recording(id), evil);
  // The key goes into a query as well, here in its lowered form; one run found and one counted
  // show that the table is still there.
  EXPECT_EQ(Store->RunsOf(s.NameKey).size(), 1u);
  EXPECT_EQ(Store->CountRuns(), 1);
}

TEST_P(StoreTest, TheWeeksSeedIsTheFirstOneKept) {
  const WeekSeed first = Store->SeedOfWeek(604800000, 41, 700000000);
  EXPECT_EQ(first.Seed, 41u);
  EXPECT_EQ(first.AnnouncedMs, 700000000);
  // A second call for the same week gets the kept seed and time back; what it offers is dropped.
  const WeekSeed again = Store->SeedOfWeek(604800000, 99, 800000000);
  EXPECT_EQ(again.Seed, 41u);
  EXPECT_EQ(again.AnnouncedMs, 700000000);
  EXPECT_EQ(Store->SeedOfWeek(2 * 604800000, 99, 900000000).Seed, 99u);
}

TEST_P(StoreTest, EverythingSurvivesARestart) {
  const int64_t done = Accepted("Ace", "a1", 4, 1, 100);
  const int64_t waiting = Store->Submit(Sub("Ace", "a2", "Ace-token")).Id;
  Store->SeedOfWeek(0, 3, 10);
  // Closed before the reopening: assigning alone would open the second store while the first was
  // still open.
  Store.reset();
  Store = GetParam().Open(Folder.Path());
  EXPECT_EQ(Store->Run(done)->Wave, 4);
  EXPECT_EQ(Store->Pending(), std::vector<int64_t>{waiting});
  EXPECT_EQ(Store->SeedOfWeek(0, 8, 20).Seed, 3u);
  // The name's token was kept too, or this submission would have made the name anew.
  EXPECT_EQ(Store->Submit(Sub("Ace", "a3")).What, Kind::TokenNeeded);
  EXPECT_EQ(Store->AllRuns(), (std::vector<int64_t>{done, waiting}));
}

TEST_P(StoreTest, SubmissionsFromManyThreadsAreEachKeptOnce) {
  constexpr int kThreads = 6;
  constexpr int kEach = 40;
  std::vector<std::thread> threads;
  // One list for each thread, all made before the threads start, so each adds to its own without a
  // lock.
  std::vector<std::vector<int64_t>> ids(kThreads);
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([&, t] {
      for (int i = 0; i < kEach; ++i) {
        // Every thread also sends one recording all the others send.
        const std::string rec = i == 0 ? "shared" : std::to_string(t) + "/" + std::to_string(i);
        Submission s = Sub("P" + std::to_string(t), rec);
        // The same hash Sub sets as the new one, so it fits whether this submission makes the name
        // or finds it made. The thread whose "shared" is refused makes its name with its next
        // recording.
        s.PresentedTokenHash = "hash-of-P" + std::to_string(t) + "-token";
        const SubmitOutcome out = Store->Submit(s);
        if (out.What == Kind::Added) ids[static_cast<size_t>(t)].push_back(out.Id);
        // Reads the board between the writes, so reading and writing overlap across threads.
        Store->Board({});
      }
    });
  }
  for (std::thread& t : threads) t.join();
  std::set<int64_t> unique;
  size_t total = 0;
  for (const auto& list : ids) {
    unique.insert(list.begin(), list.end());
    total += list.size();
  }
  // Equal sizes mean that no id was handed out twice.
  EXPECT_EQ(total, unique.size());
  EXPECT_EQ(static_cast<int64_t>(total), Store->CountRuns());
  // 6 * 39 recordings of the threads' own and the shared one kept once: 235.
  EXPECT_EQ(Store->CountRuns(), kThreads * (kEach - 1) + 1);
}

// The store's name ends each test's name, in place of the index that would stand there otherwise.
INSTANTIATE_TEST_SUITE_P(Stores, StoreTest, ::testing::ValuesIn(StoreFactories()),
                         [](const auto& param) { return param.param.Name; });
}  // namespace
