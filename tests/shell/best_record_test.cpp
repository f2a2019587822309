// The personal best keeps the highest wave and skill level across runs and across two games
// saving at once; a damaged or unwritable file costs a warning, never the game.
#include "shell/best_record.h"

#include <gtest/gtest.h>

#include <thread>

#include "temp_folder.h"

namespace {
TEST(BestRecordTest, EachValueKeepsItsHighestAndABeatenOneIsANewBest) {
  const TempFolder temp;
  CaughtWarnings warnings;
  BestStore store(temp.Path("state/starvolley"), warnings.Sink());
  EXPECT_EQ(store.Best(), BestRecord{});
  EXPECT_EQ(DescribeBest(store.Best()), "");

  struct GameCase {
    int Wave, Level;
    bool NewBest;
    BestRecord After;
  };
  const GameCase games[] = {
      {3, 5, true, {3, 5}},     // the first game sets the record
      {2, 4, false, {3, 5}},    // a worse game changes nothing
      {3, 5, false, {3, 5}},    // equalling is not beating
      {12, 1, true, {12, 5}},   // a further wave with a lower level: each keeps its highest
      {1, 31, true, {12, 31}},  // so the two may come from different games
      {-4, -9, false, {12, 31}},
  };
  for (const GameCase& g : games) {
    EXPECT_EQ(store.Update(g.Wave, g.Level), g.NewBest) << g.Wave << "," << g.Level;
    EXPECT_EQ(store.Best(), g.After) << g.Wave << "," << g.Level;
  }
  EXPECT_EQ(DescribeBest(store.Best()), "Best: wave 12, skill level 31");
  EXPECT_EQ(ReadTestFile(store.Path()),
            "; Starvolley personal best: the highest wave reached and the highest skill level.\n"
            "[best]\nwave = 12\nlevel = 31\n");
  EXPECT_EQ(BestStore(temp.Path("state/starvolley"), warnings.Sink()).Best(), (BestRecord{12, 31}));
  EXPECT_TRUE(warnings.Lines.empty());
}

TEST(BestRecordTest, AnotherGamesSaveIsMergedNotOverwritten) {
  const TempFolder temp;
  CaughtWarnings warnings;
  BestStore first(temp.Path(), warnings.Sink());
  BestStore second(temp.Path(), warnings.Sink());
  EXPECT_TRUE(first.Update(9, 2));
  // The second game has not seen the first one's wave 9: its wave 7 is no new best.
  EXPECT_TRUE(second.Update(7, 20));
  EXPECT_FALSE(BestStore(temp.Path(), warnings.Sink()).Update(8, 19));
  EXPECT_EQ(BestStore(temp.Path(), warnings.Sink()).Best(), (BestRecord{9, 20}));
}

TEST(BestRecordTest, TwoGamesSavingAtTheSameTimeBothKeepTheirBests) {
  const TempFolder temp;
  const auto play = [&temp](int wave, int level) {
    BestStore store(temp.Path(), [](const std::string& text) { ADD_FAILURE() << text; });
    for (int game = 1; game <= 100; ++game) store.Update(wave * game / 100, level * game / 100);
  };
  std::thread first(play, 50, 3);
  std::thread second(play, 4, 70);
  first.join();
  second.join();
  EXPECT_EQ(BestStore(temp.Path(), nullptr).Best(), (BestRecord{50, 70}));
}

TEST(BestRecordTest, DamageIsOneWarningAndWhateverCanBeReadIsKept) {
  struct DamageCase {
    std::string Text;
    BestRecord Read;
    std::vector<std::string> Warnings;  // after "PATH: "
  };
  const DamageCase cases[] = {
      {std::string("\x7f"
                   "ELF\0\0\0junk",
                   12),
       {},
       {"is not a text file; starting a new best record"}},
      {"[best]\nwave = 6\nlevel = 1e9\n",
       {6, 0},
       {"level \"1e9\" is not a whole number from 0 to 1000000; counting it as 0"}},
      {"[best]\nwave = 6\n<<<\nlevel = 4\n",
       {6, 4},
       {"line 3 is not \"key = value\" or [section]; the other lines are used"}},
      {"[best]\nwave = -3\nlevel = many\n",
       {0, 0},
       {"wave \"-3\" is not a whole number from 0 to 1000000; counting it as 0",
        "level \"many\" is not a whole number from 0 to 1000000; counting it as 0"}},
  };
  for (const DamageCase& c : cases) {
    const TempFolder temp;
    WriteTestFile(temp.Path("best.ini"), c.Text);
    CaughtWarnings warnings;
    BestStore store(temp.Path(), warnings.Sink());
    EXPECT_EQ(store.Best(), c.Read) << c.Text;
    // The file is read again before each save; the player has been told once.
    store.Update(1, 1);
    store.Update(2, 2);
    std::vector<std::string> expected;
    for (const std::string& w : c.Warnings) expected.push_back(temp.Path("best.ini") + ": " + w);
    EXPECT_EQ(warnings.Lines, expected) << c.Text;
  }
}

TEST(BestRecordTest, AnUnwritableFolderIsOneWarningAndTheRecordHoldsForTheRun) {
  const TempFolder temp;
  WriteTestFile(temp.Path("x"), "");
  CaughtWarnings warnings;
  BestStore store(temp.Path("x/y"), warnings.Sink());
  EXPECT_TRUE(store.Update(5, 6));
  EXPECT_FALSE(store.Update(4, 6));
  EXPECT_TRUE(store.Update(5, 7));
  EXPECT_EQ(store.Best(), (BestRecord{5, 7}));
  EXPECT_EQ(warnings.Lines,
            std::vector<std::string>{"best record not saved to " + temp.Path("x/y/best.ini") +
                                     ": cannot create its folder " + temp.Path("x/y") +
                                     ": Not a directory"});
}

TEST(BestRecordTest, WithNowhereToSaveTheRecordLivesForTheRun) {
  CaughtWarnings warnings;
  BestStore store("", warnings.Sink());
  EXPECT_TRUE(store.Update(2, 3));
  EXPECT_FALSE(store.Update(1, 1));
  EXPECT_EQ(store.Best(), (BestRecord{2, 3}));
  EXPECT_TRUE(warnings.Lines.empty());
}
}  // namespace
