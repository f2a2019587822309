// The verifiers' leases on a real PostgreSQL: a claim is one verifier's until its lease ends,
// a result comes only from the lease's holder, each verifier takes only the rules' versions it
// knows, and a replay holds no transaction open.
#include <gtest/gtest.h>

#include <chrono>
#include <mutex>
#include <set>
#include <thread>

#include "board/lease_verifier.h"
#include "board/postgres_cluster.h"
#include "board/store/pg_connection.h"
#include "board/store/postgres_store.h"
#include "verify/recording_hash.h"
#include "verify/verifier.h"

namespace {
// A short run: the game started at once, then Escape.
std::string ShortRun(int seed, const std::string& header = "") {
  std::string text = "# starvolley recording: seed " + std::to_string(seed) + "\n" + header;
  text += "-250 -200 1 0 0\n250 400 1 0 0\n";
  for (int i = 0; i < 100; ++i) text += "3 0 1 0 0\n";
  return text + "0 0 0 0 1\n";
}

class LeaseTest : public ::testing::Test {
 protected:
  LeaseTest() {
    Cluster.CreateDatabase("board");
    Store = std::make_unique<PostgresStore>(Cluster.Url("board"));
  }

  int64_t Submit(const std::string& recording, const std::string& name = "Ace") {
    Submission s;
    s.Name = name;
    s.NameKey = name;
    s.PresentedTokenHash = "token";
    s.NewTokenHash = "token";
    s.Recording = recording;
    s.Hash = Sha256Hex(recording);
    s.Address = "127.0.0.1";
    s.SubmittedMs = 1000;
    const SubmitOutcome out = Store->Submit(s);
    EXPECT_EQ(out.What, SubmitOutcome::Kind::Added);
    return out.Id;
  }

  // Waits until no run is queued; false after ten seconds.
  bool Drained() {
    for (int i = 0; i < 1000; ++i) {
      if (Store->Pending().empty()) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
  }

  PostgresCluster Cluster;
  std::unique_ptr<PostgresStore> Store;
};

TEST_F(LeaseTest, AClaimIsOneVerifiersUntilItsLeaseEnds) {
  const int64_t id = Submit(ShortRun(1));
  const std::optional<ClaimedRun> first = Store->Claim("a", {kRulesVersion}, 300);
  ASSERT_TRUE(first);
  EXPECT_EQ(first->Id, id);
  EXPECT_EQ(first->Recording, ShortRun(1));
  EXPECT_FALSE(first->WasVerified);
  EXPECT_FALSE(Store->Claim("b", {kRulesVersion}, 300));

  // The first verifier is thought dead: once its lease is over the run is claimed again, and
  // the first one's late result changes nothing.
  std::this_thread::sleep_for(std::chrono::milliseconds(400));
  const std::optional<ClaimedRun> second = Store->Claim("b", {kRulesVersion}, 30000);
  ASSERT_TRUE(second);
  EXPECT_EQ(second->Id, id);
  RunResult late;
  late.Accepted = false;
  late.Reason = "the late one";
  EXPECT_FALSE(Store->FinishClaimed(*first, "a", late));
  const RunResult verified = VerifyRecording(second->Recording);
  EXPECT_TRUE(Store->FinishClaimed(*second, "b", verified));
  EXPECT_EQ(Store->Run(id)->Status, "accepted");
  EXPECT_FALSE(Store->FinishClaimed(*second, "b", late));  // finished: the lease is gone
  EXPECT_EQ(Store->Run(id)->Reason, "");
  EXPECT_FALSE(Store->Claim("c", {kRulesVersion}, 300));

  // A run handed back keeps its result on show until it is replayed again.
  EXPECT_EQ(Store->Requeue(), 1);
  EXPECT_EQ(Store->Run(id)->Status, "accepted");
  const std::optional<ClaimedRun> again = Store->Claim("c", {kRulesVersion}, 300);
  ASSERT_TRUE(again);
  EXPECT_TRUE(again->WasVerified);
  EXPECT_EQ(again->WasState, "accepted");
}

TEST_F(LeaseTest, AReplayLongerThanALeaseKeepsItsClaim) {
  const int64_t id = Submit(ShortRun(2));
  std::optional<ClaimedRun> stolen;
  LeaseVerifierOptions options;
  options.Threads = 1;
  options.LeaseMs = 300;
  options.Verify = [&](std::string_view text) {
    // Four leases long: the renewals keep the run from every other verifier meanwhile.
    for (int i = 0; i < 12 && !stolen; ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
      stolen = Store->Claim("thief", {kRulesVersion}, 300);
    }
    return VerifyRecording(text);
  };
  {
    LeaseVerifier verifier(*Store, options);
    ASSERT_TRUE(Drained());
    EXPECT_EQ(verifier.Lost(), 0);
  }
  EXPECT_FALSE(stolen);
  EXPECT_EQ(Store->Run(id)->Status, "accepted");
}

TEST_F(LeaseTest, EachVerifierTouchesOnlyTheRulesVersionsItKnows) {
  std::set<int64_t> v1;
  std::set<int64_t> v2;
  for (int i = 0; i < 6; ++i) {
    v1.insert(Submit(ShortRun(i)));
    v2.insert(Submit(ShortRun(i, "# starvolley rules: 2\n")));
  }
  const int64_t garbage = Submit(ShortRun(9, "# starvolley rules: two\n"));
  // The newer build knows version 2 alone; it says so in its results.
  LeaseVerifierOptions newer;
  newer.Owner = "newer";
  newer.Rules = {2};
  newer.Verify = [](std::string_view text) {
    RunResult r = VerifyRecording(text);
    if (RecordingRules(text) != 2) return r;
    r.Accepted = true;
    r.Reason.clear();
    r.Rules = 2;
    return r;
  };
  LeaseVerifierOptions older;
  older.Owner = "older";
  // Both at work before either claims, as in a board whose verifiers run on.
  Store->Announce("older", older.Rules);
  Store->Announce("newer", newer.Rules);
  {
    LeaseVerifier a(*Store, older);
    LeaseVerifier b(*Store, newer);
    ASSERT_TRUE(Drained());
  }
  PgConnection db(Cluster.Url("board"));
  const PgResult rows = db.Exec("SELECT id, split_part(verified_by, '/', 1), claims FROM runs");
  for (int i = 0; i < rows.Rows(); ++i) {
    const int64_t id = rows.Int(i, 0);
    const std::string by = rows.Text(i, 1);
    EXPECT_EQ(rows.Int(i, 2), 1) << "run " << id << " was claimed more than once";
    if (v1.count(id)) {
      EXPECT_EQ(by, "older") << id;
    }
    if (v2.count(id)) {
      EXPECT_EQ(by, "newer") << id;
      EXPECT_EQ(Store->Run(id)->Rules, 2);
    }
  }
  // A rules line that names no version is any verifier's to reject.
  EXPECT_EQ(Store->Run(garbage)->Status, "rejected");
}

TEST_F(LeaseTest, ARunOfAVersionNoVerifierAtWorkKnowsIsRejected) {
  const int64_t nine = Submit(ShortRun(5, "# starvolley rules: 9\n"));
  // While a verifier that knows version 9 is heard of, the run is left to it.
  Store->Announce("nine", {9});
  EXPECT_FALSE(Store->Claim("old/0", {kRulesVersion}, 1000));
  PgConnection db(Cluster.Url("board"));
  db.Execute("UPDATE verifiers SET seen = now() - interval '2 minutes' WHERE owner = 'nine'");
  const std::optional<ClaimedRun> claim = Store->Claim("old/0", {kRulesVersion}, 1000);
  ASSERT_TRUE(claim);
  EXPECT_EQ(claim->Id, nine);
  ASSERT_TRUE(Store->FinishClaimed(*claim, "old/0", VerifyRecording(claim->Recording)));
  EXPECT_EQ(Store->Run(nine)->Status, "rejected");
  EXPECT_NE(Store->Run(nine)->Reason.find("9"), std::string::npos) << Store->Run(nine)->Reason;
}

TEST_F(LeaseTest, AReplayHoldsNoTransactionOpen) {
  // A run at the frame cap, replayed while another connection looks at the database.
  std::string text = "# starvolley recording: seed 3\n-250 -200 1 0 0\n250 400 1 0 0\n";
  for (int64_t i = 2; i < kFrameCap; ++i) text += "3 0 1 0 0\n";
  const int64_t id = Submit(text);
  PgConnection watcher(Cluster.Url("board"));
  int64_t openDuringReplay = -1;
  int64_t lockable = -1;
  LeaseVerifierOptions options;
  options.Threads = 1;
  options.Verify = [&](std::string_view recording) {
    // A connection that sits idle inside a transaction is one held across the replay; a
    // statement running meanwhile (the test's own polling) opens and ends its own at once.
    openDuringReplay = watcher
                           .Exec(
                               "SELECT count(*) FROM pg_stat_activity WHERE application_name = "
                               "'starvolley-board' AND state LIKE 'idle in transaction%' "
                               "AND pid <> pg_backend_pid()")
                           .Int(0, 0);
    // The claimed row is locked by nobody: another statement may lock it at once.
    PgTransaction t(watcher);
    lockable = watcher
                   .Exec(
                       "SELECT count(*) FROM (SELECT id FROM runs WHERE id = $1 "
                       "FOR UPDATE NOWAIT) r",
                       PgParams().Add(id))
                   .Int(0, 0);
    t.Commit();
    return VerifyRecording(recording);
  };
  {
    LeaseVerifier verifier(*Store, options);
    ASSERT_TRUE(Drained());
  }
  EXPECT_EQ(openDuringReplay, 0);
  EXPECT_EQ(lockable, 1);
  EXPECT_EQ(Store->Run(id)->Frames, kFrameCap);
}

TEST_F(LeaseTest, AVerifierRidesOutTheDatabasesAbsence) {
  LeaseVerifierOptions options;
  options.PollMs = 200;
  std::mutex lock;
  std::vector<std::string> lines;
  options.Log = [&](const std::string& line) {
    const std::lock_guard hold(lock);
    lines.push_back(line);
  };
  LeaseVerifier verifier(*Store, options);
  Cluster.Stop();
  std::this_thread::sleep_for(std::chrono::milliseconds(600));
  Cluster.Start();
  const int64_t id = Submit(ShortRun(4));
  ASSERT_TRUE(Drained());
  EXPECT_EQ(Store->Run(id)->Status, "accepted");
  const std::lock_guard hold(lock);
  ASSERT_FALSE(lines.empty());
  EXPECT_NE(lines.front().find("the store failed"), std::string::npos) << lines.front();
}
}  // namespace
