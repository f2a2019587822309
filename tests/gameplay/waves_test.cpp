// Waves: the countdown with its announcement, the spawn of a wave's enemies, and the waves past
// the table's end.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "gameplay_fixture.h"

namespace {

class WaveTest : public GameplayTest {
 protected:
  WaveTest() { g.random.SetValues({0.99f}); }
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

class SpawnTest : public GameplayTest {
 protected:
  GameObject& S(size_t i) { return *f.EnemyObjects[i]; }
  Ship& E(size_t i) { return f.Enemies[i]; }
};

TEST_F(SpawnTest, SpawnPlacesTheDiagonalAndDrawsTheStopLine) {
  struct Case {
    float r, stopY;
  } cases[] = {{0, 200}, {0.5f, -100}, {0.334f, 0}, {0.99999f, -399}};
  f.Wave = 3;
  const EnemyType& T = f.EnemyTypes[3];
  for (const Case& c : cases) {
    g.random.SetValues({c.r});
    E(0).FireDelay = -7;
    E(0).ExplosionTimer = -3;
    E(0).Dying = true;
    f.SpawnEnemy(0, T);
    EXPECT_EQ(E(0).StopY, c.stopY) << c.r;
    if (c.stopY == 0) {
      EXPECT_FALSE(std::signbit(E(0).StopY)) << c.r;
    }
  }
  EXPECT_EQ(S(0).X(), -400);
  EXPECT_EQ(S(0).Y(), 0);
  EXPECT_FALSE(std::signbit(S(0).Y()));
  EXPECT_EQ(S(0).Width(), 32);
  EXPECT_EQ(E(0).HP, 600);
  EXPECT_EQ(E(0).MaxHP, 600);
  EXPECT_EQ(E(0).Speed, 3);
  EXPECT_EQ(E(0).VelocityX, 3);
  EXPECT_EQ(E(0).ShotPower, 30);
  EXPECT_EQ(E(0).WeaponLevel, 2);
  EXPECT_FALSE(E(0).Dying);
  EXPECT_EQ(E(0).FireDelay, -7);  // left as it was
  EXPECT_EQ(E(0).ExplosionTimer, -3);
  EXPECT_EQ(S(0).Vertices()[0].tu, 0.25f);
  EXPECT_EQ(S(0).Vertices()[0].tv, 0.25f);
  const GameObject& shot = *E(0).Shots[20];
  EXPECT_EQ(shot.X(), -1000);
  EXPECT_EQ(shot.Y(), 0);
  EXPECT_EQ(shot.Width(), 4);
  EXPECT_EQ(shot.Height(), 12);
  EXPECT_EQ(shot.Vertices()[0].tv, 0.375f);  // the cell below the enemy's
  EXPECT_EQ(shot.Vertices()[2].tv, 0.5f);
  EXPECT_EQ(shot.Vertices()[2].tu, 0.375f);

  f.SpawnEnemy(20, T);
  EXPECT_EQ(S(20).X(), 600);
  EXPECT_EQ(S(20).Y(), -6000);
}

TEST_F(SpawnTest, BossTakesEnemyZeroOfEveryEighthWave) {
  struct Case {
    int32_t wave;
    bool boss;
  } cases[] = {{7, false}, {8, true}, {9, false}, {18, true}, {28, true}};
  for (const Case& c : cases) {
    f.Wave = c.wave;
    const EnemyType& T = f.EnemyTypes[static_cast<size_t>((c.wave - 1) % 10 + 1)];
    for (int32_t i = 0; i <= 20; ++i) f.SpawnEnemy(i, T);
    if (c.boss) {
      EXPECT_EQ(S(0).X(), 0) << c.wave;
      EXPECT_EQ(S(0).Y(), -400) << c.wave;
      EXPECT_EQ(S(0).Width(), 128) << c.wave;
      EXPECT_EQ(S(0).Height(), 128) << c.wave;
      EXPECT_EQ(S(0).Vertices()[0].tu, 0.5f);
      EXPECT_EQ(S(0).Vertices()[2].tv, 1);
      EXPECT_EQ(E(0).HP, 10000) << c.wave;
      EXPECT_EQ(E(0).MaxHP, 10000) << c.wave;
      EXPECT_EQ(E(0).ShotPower, 1000) << c.wave;
      EXPECT_EQ(E(0).Speed, 2) << c.wave;
      EXPECT_EQ(E(0).WeaponLevel, 1) << c.wave;
      EXPECT_EQ(E(1).HP, 1000) << c.wave;  // the rest are type 8
      EXPECT_EQ(S(1).Width(), 32) << c.wave;
    } else {
      EXPECT_EQ(S(0).X(), -400) << c.wave;
      EXPECT_EQ(E(0).HP, T.HP) << c.wave;
    }
  }
}

}  // namespace
