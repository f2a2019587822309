// Waves: the countdown with its announcement, the spawn, and the waves past the table's end.
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "gameplay_fixture.h"

namespace {

class WaveTest : public GameplayTest {
 protected:
  WaveTest() { g.host.SetRandomValues({0.99f}); }
  // Every enemy of a wave destroyed and its explosion over.
  void AllDown() {
    for (size_t i = 0; i <= 20; ++i) {
      f.Enemies[i].HP = 0;
      f.Enemies[i].Dying = true;
      f.EnemyObjects[i]->Y(2000);
    }
  }
  // The large texts drawn since the last Clear.
  std::vector<std::string> Announcements() const {
    std::vector<std::string> out;
    for (const Drawn& t : log.Texts()) {
      EXPECT_EQ(t.kind, Drawn::Kind::LargeText);
      EXPECT_EQ(t.x, 300);
      EXPECT_EQ(t.y, 300);
      EXPECT_EQ(t.colour, 0xAAFFFF11u);
      out.push_back(t.text);
    }
    return out;
  }
  // Runs DoEnemy once and tells whether the announcement was drawn.
  bool Frame() {
    log.Clear();
    f.DoEnemy();
    return !Announcements().empty();
  }
};

TEST_F(WaveTest, CountdownStartsTheFrameAfterTheLastEnemyFallsAndSpawnsOnFrame301) {
  f.Wave = 4;
  f.WaveDelay = -12345;  // a long fight's leftover does not matter
  AllDown();
  PlaceEnemy(5, 0, 0, 25);
  AimPlayerShot(5, 5);
  EXPECT_FALSE(Frame());  // frame F: destroyed, but its hit points still counted
  ASSERT_TRUE(f.Enemies[5].Dying);
  EXPECT_FALSE(f.WavePending);

  std::vector<int> shown;
  for (int frame = 1; frame <= 301; ++frame) {
    if (Frame()) shown.push_back(frame);
    if (frame == 1) {
      EXPECT_EQ(Announcements(), std::vector<std::string>{"Wave 5 is coming!"});
    }
    if (frame == 300) {
      EXPECT_EQ(f.Wave, 4);
    }
  }
  ASSERT_EQ(shown.size(), 299u);
  EXPECT_EQ(shown.front(), 1);
  EXPECT_EQ(shown.back(), 299);
  EXPECT_EQ(f.Wave, 5);
  EXPECT_FALSE(f.WavePending);
  EXPECT_EQ(f.Enemies[3].HP, 800);  // type 5
  EXPECT_FALSE(Frame());            // fighting again
}

TEST_F(WaveTest, LivingEnemyHoldsTheCountdownOff) {
  AllDown();
  PlaceEnemy(0, 0, 0, 1);  // a sum of exactly 1 is not "all down"
  f.WaveDelay = 10;
  EXPECT_TRUE(Frame());  // only the fall of the delay happens; 9 is still above 0
  EXPECT_EQ(f.WaveDelay, 9);
  EXPECT_FALSE(f.WavePending);
}

TEST_F(WaveTest, TitleScreenAnnouncesOnceAndSpawnsOnTheSecondFrame) {
  // The title menu sets WaveDelay to 0 after each of its DoEnemy calls.
  EXPECT_TRUE(Frame());
  f.WaveDelay = 0;
  EXPECT_EQ(f.Wave, 0);
  EXPECT_FALSE(Frame());
  f.WaveDelay = 0;
  EXPECT_EQ(f.Wave, 1);
  EXPECT_EQ(f.Enemies[0].HP, 50);
  EXPECT_FALSE(Frame());
}

TEST_F(WaveTest, WavesGoRoundTheTableWithTheirTrueNumbers) {
  struct Case {
    int32_t before;
    std::string announced;
    float hp, width;
  } cases[] = {
      {8, "Wave 9 is coming!", 0, 0},         {10, "Wave 11 is coming!", 50, 24},
      {17, "Wave 18 is coming!", 10000, 128}, {18, "Wave 19 is coming!", 0, 0},
      {20, "Wave 21 is coming!", 50, 24},
  };
  for (const Case& c : cases) {
    f.StartGame();  // every enemy parked again
    f.Wave = c.before;
    f.WavePending = false;
    ASSERT_TRUE(Frame());
    EXPECT_EQ(Announcements(), std::vector<std::string>{c.announced});
    f.WaveDelay = 0;
    Frame();
    EXPECT_EQ(f.Wave, c.before + 1);
    EXPECT_EQ(f.Enemies[0].HP, c.hp) << c.announced;
    EXPECT_EQ(f.EnemyObjects[0]->Width(), c.width) << c.announced;
  }
}

TEST_F(WaveTest, EmptyWaveEndsOneFrameAfterItsSpawn) {
  f.Wave = 8;
  f.WavePending = true;
  f.WaveDelay = 0;
  EXPECT_FALSE(Frame());  // wave 9 spawns
  ASSERT_EQ(f.Wave, 9);
  EXPECT_TRUE(Frame());  // all fall at once: the countdown to wave 10 starts at once
  EXPECT_EQ(Announcements(), std::vector<std::string>{"Wave 10 is coming!"});
  EXPECT_EQ(f.WaveDelay, 299);
}

TEST_F(WaveTest, DelayStopsFallingFarBelowZero) {
  AllDown();
  PlaceEnemy(0, 0, 0, 100);
  f.WaveDelay = std::numeric_limits<int32_t>::min();
  EXPECT_FALSE(Frame());
  EXPECT_EQ(f.WaveDelay, std::numeric_limits<int32_t>::min());
  f.WaveDelay = 0;
  for (int n = 0; n < 5; ++n) Frame();
  EXPECT_EQ(f.WaveDelay, -5);
}

}  // namespace
