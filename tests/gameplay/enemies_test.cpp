// Enemies: movement and turning, hits, random and boss fire, destruction with its power-up drop
// and explosion, and the hit-point sum the pass gives the wave step.
#include <gtest/gtest.h>

#include <limits>

#include "gameplay_fixture.h"

namespace {

class EnemyTest : public GameplayTest {
 protected:
  EnemyTest() {
    g.random.SetValues({0.99f});  // random fire only for a delay below -4950
  }
  GameObject& S(size_t i) { return *f.EnemyObjects[i]; }
  Ship& E(size_t i) { return f.Enemies[i]; }
};

TEST_F(EnemyTest, TurnsOnlyBeyondFourHundred) {
  struct Case {
    float x, y, velocity, expected;
  } cases[] = {
      {395, 0, 5, 5},       // reaches 400 exactly: no turn
      {395.5f, 0, 5, -5},   // 400.5: turns
      {-395, 0, -5, -5},    // -400 exactly: no turn
      {-395.5f, 0, -5, 5},  // -400.5: turns
      {401, -500, 5, -5},   // still advancing, beyond the edge: turns all the same
      {450, 0, -5, -5},     // on its way back in: keeps going left
  };
  for (const Case& c : cases) {
    PlaceEnemy(0, c.x, c.y, 100);
    E(0).VelocityX = c.velocity;
    f.DoEnemyPass();
    EXPECT_EQ(E(0).VelocityX, c.expected) << c.x << "," << c.y;
  }
}

TEST_F(EnemyTest, AdvancesUntilTheStopLineThenSweeps) {
  PlaceEnemy(0, 0, 90, 100);
  E(0).StopY = 100;
  E(0).Speed = 5;
  E(0).VelocityX = 5;
  f.DoEnemyPass();  // 90 < 100: advance
  EXPECT_EQ(S(0).Y(), 95);
  f.DoEnemyPass();
  EXPECT_EQ(S(0).Y(), 100);
  EXPECT_EQ(S(0).X(), 0);
  f.DoEnemyPass();  // 100 >= 100: sweep
  EXPECT_EQ(S(0).Y(), 100);
  EXPECT_EQ(S(0).X(), 5);
}

TEST_F(EnemyTest, ThreeHitsInOneFrame) {
  struct Case {
    float hp;
    bool destroyed;
  } cases[] = {{76, false}, {75, true}};
  for (const Case& c : cases) {
    PlaceEnemy(0, 0, 0, c.hp);
    f.SkillXP = 0;
    for (size_t j : {2, 8, 20}) AimPlayerShot(j, 0);
    f.DoEnemyPass();
    EXPECT_EQ(f.SkillXP, 900) << c.hp;
    for (size_t j : {2, 8, 20}) EXPECT_EQ(f.PlayerShots[j]->Y(), -1000) << j;
    if (c.destroyed) {
      EXPECT_EQ(E(0).HP, 0);  // below 0 after the hits, set back to 0 the same frame
      EXPECT_TRUE(E(0).Dying);
      EXPECT_EQ(E(0).ExplosionTimer, 19);
    } else {
      EXPECT_EQ(E(0).HP, 1);
      EXPECT_FALSE(E(0).Dying);
    }
  }
}

TEST_F(EnemyTest, ExplodingEnemyStillAbsorbsShots) {
  PlaceEnemy(0, 0, 0, 0.5f);
  f.DoEnemyPass();
  ASSERT_TRUE(E(0).Dying);
  f.SkillXP = 0;
  f.NextPowerUp = 3;
  AimPlayerShot(4, 0);
  f.DoEnemyPass();
  EXPECT_EQ(f.SkillXP, 300);
  EXPECT_EQ(E(0).HP, 0);
  EXPECT_EQ(f.NextPowerUp, 3);  // no second drop
}

TEST_F(EnemyTest, DropsOnePowerUpWhereItIsAfterTheMoveRoundRobin) {
  // Enemy 0 advances from Y 10 by 5 and is destroyed at 15; enemy 1 is destroyed the same frame.
  PlaceEnemy(0, 30, 10, 0.5f);
  E(0).StopY = 200;
  PlaceEnemy(1, -60, 40, 0.5f);
  f.NextPowerUp = 20;
  f.DoEnemyPass();
  EXPECT_EQ(f.PowerUps[20]->X(), 30);
  EXPECT_EQ(f.PowerUps[20]->Y(), 15);
  EXPECT_EQ(f.PowerUps[0]->X(), -55);
  EXPECT_EQ(f.PowerUps[0]->Y(), 40);
  EXPECT_EQ(f.NextPowerUp, 1);
  f.DoEnemyPass();
  EXPECT_EQ(f.NextPowerUp, 1);
}

TEST_F(EnemyTest, ExplosionShowsCellsFourToZeroThenParks) {
  PlaceEnemy(0, 0, 0, 0.5f);
  E(0).VelocityX = 0;
  const GameObject* sprite = &S(0);
  std::vector<float> cells;
  for (int frame = 0; frame <= 22; ++frame) {
    log.Clear();
    f.DoEnemyPass();
    const auto drawn = log.Of(sprite);
    ASSERT_EQ(drawn.size(), 1u);
    cells.push_back(drawn[0].tv == 0.875f ? drawn[0].tu / 0.125f : -1);  // -1: own picture
    if (frame <= 21) {
      EXPECT_EQ(drawn[0].y, 0) << frame;
    }
  }
  std::vector<float> expected = {-1, 4};
  for (float cell : {3.0f, 2.0f, 1.0f, 0.0f}) {
    for (int n = 0; n < 5; ++n) expected.push_back(cell);
  }
  // Past the end the timer keeps falling; the sprite is parked at Y 2000 from frame 22 on.
  expected.push_back(0);
  EXPECT_EQ(cells, expected);
  EXPECT_EQ(S(0).Y(), 2000);
  EXPECT_EQ(log.Of(sprite)[0].y, 2000);
}

TEST_F(EnemyTest, RandomFireThreshold) {
  // FireDelay below is the value after this frame's decrement.
  const float r = 3355447.0f / 16777216.0f;
  const float stepwise = (r * -10.0f) * 500.0f;  // one rounding too many
  ASSERT_LT(stepwise, static_cast<float>(static_cast<double>(r) * -10.0 * 500.0));
  struct Case {
    float r, delay, y;
    bool fires;
  } cases[] = {
      {0.00019f, -1, 0, true},
      {0.00021f, -1, 0, false},
      {0.9999f, -5001, 0, true},
      {0.9999f, -4999, 0, false},
      {0, -0.5f, 0, true},
      {0, 0, 0, false},
      {0, -6000, -400, false},  // at -400 and above it never fires
      {0, -6000, -399.5f, true},
      // The value is rounded to a single once, from a double product: here that is just above
      // the delay, where rounding each step would give the delay itself.
      {r, stepwise, 0, true},
  };
  for (const Case& c : cases) {
    PlaceEnemy(0, 0, c.y, 100);
    E(0).VelocityX = 0;
    E(0).StopY = -1000;
    E(0).WeaponLevel = 1;
    E(0).FireDelay = c.delay + 1;
    ASSERT_EQ(E(0).FireDelay - 1, c.delay);
    for (GameObject* s : E(0).Shots) s->Y(1000);
    g.random.SetValues({c.r});
    f.DoEnemyPass();
    EXPECT_EQ(E(0).FireDelay == 20, c.fires) << c.r << " " << c.delay << " " << c.y;
  }
}

TEST_F(EnemyTest, ShotsFallAndAreDrawnWhateverTheState) {
  E(3).Shots[4]->Y(100);
  f.DoEnemyPass();  // enemy 3 is parked with HP -100
  EXPECT_EQ(E(3).Shots[4]->Y(), 105);
  EXPECT_EQ(log.Of(E(3).Shots[4]).size(), 1u);
}

TEST_F(EnemyTest, LivingEnemyShowsItsHitPointBar) {
  PlaceEnemy(0, 10, 20, 200);
  E(0).HP = 150;
  E(0).VelocityX = 0;
  f.DoEnemyPass();
  const auto bars = log.Bars();
  ASSERT_FALSE(bars.empty());
  EXPECT_EQ(ArgsOf(bars[0]), (BarArgs{10, -12, 200, 150, 2, 32, 0x00FF5555u}));
  EXPECT_EQ(bars.size(), 1u);  // none for the parked ones
}

TEST_F(EnemyTest, ExperienceSaturatesAtTheLimit) {
  PlaceEnemy(0, 0, 0, 1000);
  f.SkillXP = std::numeric_limits<int32_t>::max() - 100;
  AimPlayerShot(0, 0);
  f.DoEnemyPass();
  EXPECT_EQ(f.SkillXP, std::numeric_limits<int32_t>::max());
}

TEST_F(EnemyTest, BossFiresEveryTwentyFirstFrameWhileAShotHasPassedFiveHundred) {
  f.Wave = 8;
  f.SpawnEnemy(0, f.EnemyTypes[8]);
  E(0).StopY = -1000;  // it sweeps at Y -400, where random fire never happens
  E(0).FireDelay = 0;
  for (size_t j = 0; j <= 5; ++j) E(0).Shots[j]->Y(600);
  std::vector<int> fired;
  for (int frame = 1; frame <= 70; ++frame) {
    f.DoEnemyPass();
    if (E(0).FireDelay == 20) fired.push_back(frame);
  }
  EXPECT_EQ(fired, (std::vector<int>{1, 22, 43, 64}));

  // Outside the boss's wave, enemy 0 has no extra call.
  f.Wave = 7;
  E(0).FireDelay = 0;
  E(0).Shots[10]->Y(600);
  f.DoEnemyPass();
  EXPECT_EQ(E(0).FireDelay, -1);
}

TEST_F(EnemyTest, EmptyTypeEnemiesFallOnTheirFirstFrame) {
  f.Wave = 9;
  for (int32_t i = 0; i <= 20; ++i) f.SpawnEnemy(i, f.EnemyTypes[9]);
  f.NextPowerUp = 0;
  EXPECT_EQ(f.DoEnemyPass(), 0);  // all of them count as down for the wave step
  for (size_t i = 0; i <= 20; ++i) {
    EXPECT_TRUE(E(i).Dying) << i;
    EXPECT_EQ(f.PowerUps[i]->X(), 50.0f * static_cast<float>(i) - 400) << i;
    EXPECT_EQ(f.PowerUps[i]->Y(), -300.0f * static_cast<float>(i)) << i;
  }
  EXPECT_EQ(f.NextPowerUp, 0);
}

TEST_F(EnemyTest, PassSumsTheHitPointsEachTakenBeforeItsHits) {
  // The parked enemies hold -100 each; enemy 0 is hit down from 25 in this very frame.
  PlaceEnemy(0, 0, 0, 25);
  AimPlayerShot(0, 0);
  EXPECT_EQ(f.DoEnemyPass(), 25 - 20 * 100);
  EXPECT_EQ(E(0).HP, 0);
  EXPECT_EQ(f.WaveDelay, 0);  // the pass alone leaves the wave step's state alone
}

}  // namespace
