// Enemies: movement and turning, hits, random and boss fire, destruction with its power-up drop
// and explosion, and the spawn of a wave's enemies.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "gameplay_fixture.h"

namespace {

class EnemyTest : public GameplayTest {
 protected:
  EnemyTest() {
    // One enemy alive far away keeps the wave step from starting a countdown.
    PlaceEnemy(20, 0, -390, 1e6f);
    f.Enemies[20].Speed = 0;
    f.Enemies[20].VelocityX = 0;
    g.host.SetRandomValues({0.99f});  // random fire only for a delay below -4950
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
    f.DoEnemy();
    EXPECT_EQ(E(0).VelocityX, c.expected) << c.x << "," << c.y;
  }
}

TEST_F(EnemyTest, AdvancesUntilTheStopLineThenSweeps) {
  PlaceEnemy(0, 0, 90, 100);
  E(0).StopY = 100;
  E(0).Speed = 5;
  E(0).VelocityX = 5;
  f.DoEnemy();  // 90 < 100: advance
  EXPECT_EQ(S(0).Y(), 95);
  f.DoEnemy();
  EXPECT_EQ(S(0).Y(), 100);
  EXPECT_EQ(S(0).X(), 0);
  f.DoEnemy();  // 100 >= 100: sweep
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
    f.DoEnemy();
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
  f.DoEnemy();
  ASSERT_TRUE(E(0).Dying);
  f.SkillXP = 0;
  f.NextPowerUp = 3;
  AimPlayerShot(4, 0);
  f.DoEnemy();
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
  f.DoEnemy();
  EXPECT_EQ(f.PowerUps[20]->X(), 30);
  EXPECT_EQ(f.PowerUps[20]->Y(), 15);
  EXPECT_EQ(f.PowerUps[0]->X(), -55);
  EXPECT_EQ(f.PowerUps[0]->Y(), 40);
  EXPECT_EQ(f.NextPowerUp, 1);
  f.DoEnemy();
  EXPECT_EQ(f.NextPowerUp, 1);
}

TEST_F(EnemyTest, ExplosionShowsCellsFourToZeroThenParks) {
  PlaceEnemy(0, 0, 0, 0.5f);
  E(0).VelocityX = 0;
  const GameObject* sprite = &S(0);
  std::vector<float> cells;
  for (int frame = 0; frame <= 22; ++frame) {
    log.Clear();
    f.DoEnemy();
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
    g.host.SetRandomValues({c.r});
    f.DoEnemy();
    EXPECT_EQ(E(0).FireDelay == 20, c.fires) << c.r << " " << c.delay << " " << c.y;
  }
}

TEST_F(EnemyTest, ShotsFallAndAreDrawnWhateverTheState) {
  E(3).Shots[4]->Y(100);
  f.DoEnemy();  // enemy 3 is parked with HP -100
  EXPECT_EQ(E(3).Shots[4]->Y(), 105);
  EXPECT_EQ(log.Of(E(3).Shots[4]).size(), 1u);
}

TEST_F(EnemyTest, LivingEnemyShowsItsHitPointBar) {
  PlaceEnemy(0, 10, 20, 200);
  E(0).HP = 150;
  E(0).VelocityX = 0;
  f.DoEnemy();
  const auto bars = log.Bars();
  ASSERT_FALSE(bars.empty());
  EXPECT_EQ(ArgsOf(bars[0]), (BarArgs{10, -12, 200, 150, 2, 32, 0x00FF5555u}));
  EXPECT_EQ(bars.size(), 2u);  // and the far enemy's; none for the parked ones
}

TEST_F(EnemyTest, ExperienceSaturatesAtTheLimit) {
  PlaceEnemy(0, 0, 0, 1000);
  f.SkillXP = std::numeric_limits<int32_t>::max() - 100;
  AimPlayerShot(0, 0);
  f.DoEnemy();
  EXPECT_EQ(f.SkillXP, std::numeric_limits<int32_t>::max());
}

TEST_F(EnemyTest, SpawnPlacesTheDiagonalAndDrawsTheStopLine) {
  struct Case {
    float r, stopY;
  } cases[] = {{0, 200}, {0.5f, -100}, {0.334f, 0}, {0.99999f, -399}};
  f.Wave = 3;
  const EnemyType& T = f.EnemyTypes[3];
  for (const Case& c : cases) {
    g.host.SetRandomValues({c.r});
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

TEST_F(EnemyTest, BossTakesEnemyZeroOfEveryEighthWave) {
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

TEST_F(EnemyTest, BossFiresEveryTwentyFirstFrameWhileAShotHasPassedFiveHundred) {
  f.Wave = 8;
  f.SpawnEnemy(0, f.EnemyTypes[8]);
  E(0).StopY = -1000;  // it sweeps at Y -400, where random fire never happens
  E(0).FireDelay = 0;
  for (size_t j = 0; j <= 5; ++j) E(0).Shots[j]->Y(600);
  std::vector<int> fired;
  for (int frame = 1; frame <= 70; ++frame) {
    f.DoEnemy();
    if (E(0).FireDelay == 20) fired.push_back(frame);
  }
  EXPECT_EQ(fired, (std::vector<int>{1, 22, 43, 64}));

  // Outside the boss's wave, enemy 0 has no extra call.
  f.Wave = 7;
  E(0).FireDelay = 0;
  E(0).Shots[10]->Y(600);
  f.DoEnemy();
  EXPECT_EQ(E(0).FireDelay, -1);
}

TEST_F(EnemyTest, EmptyTypeEnemiesFallOnTheirFirstFrame) {
  f.Wave = 9;
  for (int32_t i = 0; i <= 20; ++i) f.SpawnEnemy(i, f.EnemyTypes[9]);
  f.NextPowerUp = 0;
  E(20).HP = 0;  // the far enemy too: this is a whole empty wave
  f.DoEnemy();
  for (size_t i = 0; i <= 20; ++i) {
    EXPECT_TRUE(E(i).Dying) << i;
    EXPECT_EQ(f.PowerUps[i]->X(), 50.0f * static_cast<float>(i) - 400) << i;
    EXPECT_EQ(f.PowerUps[i]->Y(), -300.0f * static_cast<float>(i)) << i;
  }
  EXPECT_EQ(f.NextPowerUp, 0);
  EXPECT_TRUE(f.WavePending);  // the next countdown starts the same frame
}

}  // namespace
