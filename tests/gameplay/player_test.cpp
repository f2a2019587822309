// The player's frame: following the mouse, firing and its cost, the weapon ladder, level-ups,
// the shots, hits taken and regeneration.
#include <gtest/gtest.h>

#include "gameplay_fixture.h"

namespace {

// Drives DoPlayer one frame at a time on a freshly started game and checks the state and draws it
// leaves behind. The expected values pin the order inside a frame: the ship moves to the mouse,
// firing takes its cost, shots rise, and hits and level-ups both come before regeneration. Tests
// with several cases reuse one game, so each case resets the fields that an earlier one may have
// changed.
class PlayerTest : public GameplayTest {
 protected:
  PlayerTest() {
    // DoPlayer moves the ship to the mouse, so (0, 0) keeps it where AimEnemyShot found it.
    g.inputs.MouseX = 0;
    g.inputs.MouseY = 0;
  }
  // Every player shot free (parked above the band), so a volley always finds a slot.
  void FreeShots() {
    for (GameObject* s : f.PlayerShots) {
      s->X(10000);
      s->Y(-600);
    }
  }
  // Enemy e's shot i placed on the ship.
  void AimEnemyShot(size_t e, size_t i) {
    f.Enemies[e].Shots[i]->Intialize(f.Player->X(), f.Player->Y(), 4, 12, 0, 0, 0, 0, 0);
  }
};

TEST_F(PlayerTest, FirstVolleyLeavesInTheHundredAndSecondFrame) {
  g.inputs.MouseButtons[0] = true;
  int first = 0;
  for (int frame = 1; frame <= 110 && first == 0; ++frame) {
    f.DoPlayer();
    // A volley sets the delay to 20 and the same frame takes one off, so 19 marks the firing
    // frame.
    if (f.PlayerFireDelay == 19) first = frame;
    // Every try from the second frame on costs 300, the failed ones included.
    EXPECT_EQ(f.SkillXP, frame == 1 ? 0 : -300) << frame;
  }
  // Shots start at Y 0 and rise 5 a frame. After 100 frames they are at -500, still inside the
  // band; after 101 they are at -505, so frame 102 finds a free slot.
  EXPECT_EQ(first, 102);
  EXPECT_EQ(f.PlayerShots[0]->Y(), -5);  // placed at the ship, moved up the same frame
}

TEST_F(PlayerTest, FollowsTheMouseAndDrawsShotsShipAndBar) {
  g.inputs.MouseX = 1234;
  g.inputs.MouseY = -77;
  f.PlayerHP = 50;
  f.DoPlayer();
  EXPECT_EQ(f.Player->X(), 1234);
  EXPECT_EQ(f.Player->Y(), -77);
  const auto objects = log.Objects();
  ASSERT_EQ(objects.size(), 22u);
  for (size_t i = 0; i <= 20; ++i) EXPECT_EQ(objects[i].object, f.PlayerShots[i]);
  EXPECT_EQ(objects[21].object, f.Player);
  const auto bars = log.Bars();
  ASSERT_EQ(bars.size(), 1u);
  // The bar sits 32 below the ship (-77 + 32 = -45) and shows 50.1, the hit points after this
  // frame's regeneration.
  EXPECT_EQ(ArgsOf(bars[0]), (BarArgs{1234, -45, 100, 50.1f, 2, 32, 0x0055FF55u}));
}

TEST_F(PlayerTest, ShotsRiseAndParkPastMinusFiveHundred) {
  struct Case {
    float y, x;
  } cases[] = {{-495, 1000}, {-495.5f, 10000}, {-2000, 10000}, {700, 1000}};
  // The limit is checked after the move: -495 becomes -500 and stays, while -495.5 becomes -500.5
  // and is parked at X 10000.
  for (const Case& c : cases) {
    f.PlayerShots[4]->X(1000);
    f.PlayerShots[4]->Y(c.y);
    f.DoPlayer();
    EXPECT_EQ(f.PlayerShots[4]->Y(), c.y - 5) << c.y;
    EXPECT_EQ(f.PlayerShots[4]->X(), c.x) << c.y;
  }
}

TEST_F(PlayerTest, FiringWithNoFreeSlotStillCosts) {
  g.inputs.MouseButtons[0] = true;
  f.PlayerFireDelay = -1;
  f.SkillXP = 1000;
  f.DoPlayer();  // all shots still at Y 0, in flight
  EXPECT_EQ(f.SkillXP, 700);
  EXPECT_EQ(f.PlayerFireDelay, -2);
  for (GameObject* s : f.PlayerShots) EXPECT_EQ(s->X(), 1000);
}

TEST_F(PlayerTest, WeaponLadderChangesOnlyAtTenTwentyAndThirty) {
  struct Case {
    int32_t skill, before, after;
  } cases[] = {{9, 1, 1},  {10, 1, 2}, {11, 1, 1}, {11, 2, 2}, {20, 2, 3},
               {30, 3, 4}, {31, 4, 4}, {40, 4, 4}, {10, 4, 2}};
  // The level is assigned when the skill equals 10, 20 or 30, not raised, so skill 10 brings
  // weapon level 4 back to 2.
  for (const Case& c : cases) {
    f.SkillLevel = c.skill;
    f.WeaponLevel = c.before;
    f.DoPlayer();
    EXPECT_EQ(f.WeaponLevel, c.after) << c.skill;
  }
}

TEST_F(PlayerTest, LevelsUpAboveFiveThousandAfterTheFireCost) {
  struct Case {
    int32_t xp;
    bool fire, levelUp;
  } cases[] = {{5000, false, false}, {5001, false, true}, {5200, true, false},
               {5400, true, true},   {-50, false, false}, {999999, false, true}};
  for (const Case& c : cases) {
    FreeShots();
    f.SkillXP = c.xp;
    f.SkillLevel = 3;
    f.SkillUpTimer = 5;
    f.PlayerMaxHP = 130;
    f.PlayerHP = 130;
    f.ShotPower = 55;
    f.PlayerFireDelay = -1;
    g.inputs.MouseButtons[0] = c.fire;
    f.DoPlayer();
    // Negative experience is lifted to 0 before the cost. With firing, 5200 leaves 4900 and gains
    // nothing, while 5400 leaves 5100 and levels up.
    const int32_t left = (c.xp < 0 ? 0 : c.xp) - (c.fire ? 300 : 0);
    if (c.levelUp) {
      EXPECT_EQ(f.SkillLevel, 4) << c.xp;
      // The surplus is dropped, so even 999999 buys a single level.
      EXPECT_EQ(f.SkillXP, 0) << c.xp;
      EXPECT_EQ(f.SkillUpTimer, 200) << c.xp;
      EXPECT_EQ(f.PlayerMaxHP, 140) << c.xp;
      EXPECT_EQ(f.ShotPower, 65) << c.xp;
      // The gain is a thousandth of the new maximum, 140, so the level-up comes first.
      EXPECT_EQ(f.PlayerHP, 130.14f) << c.xp;  // not raised, only regenerated
    } else {
      EXPECT_EQ(f.SkillLevel, 3) << c.xp;
      EXPECT_EQ(f.SkillXP, left) << c.xp;
      EXPECT_EQ(f.SkillUpTimer, 4) << c.xp;
      EXPECT_EQ(f.PlayerMaxHP, 130) << c.xp;
    }
  }
}

TEST_F(PlayerTest, RegenerationIsUncapped) {
  struct Case {
    float hp, max, after;
  } cases[] = {
      {99.95f, 100, 99.95f + 0.1f},  // overshoots the maximum
      {100, 100, 100},
      {100.05f, 100, 100.05f},
      {50, 110, 50.11f},
  };
  // A thousandth of the maximum is added only while the hit points are below it, with no clamp
  // afterwards.
  for (const Case& c : cases) {
    f.PlayerHP = c.hp;
    f.PlayerMaxHP = c.max;
    f.DoPlayer();
    EXPECT_EQ(f.PlayerHP, c.after) << c.hp;
  }
}

TEST_F(PlayerTest, EveryEnemyShotOnTheShipHitsInTheSameFrame) {
  f.Enemies[0].ShotPower = 20;
  f.Enemies[3].ShotPower = 5;  // a parked enemy's shots still count
  AimEnemyShot(0, 2);
  AimEnemyShot(3, 2);
  AimEnemyShot(3, 7);
  f.SkillXP = 1000;
  f.PlayerHP = 90;
  f.DoPlayer();
  EXPECT_EQ(f.PlayerHP, 90.0f - 20 - 5 - 5 + 0.1f);
  // Each of the three hits also takes 100 experience.
  EXPECT_EQ(f.SkillXP, 700);
  // Y 1000 lies outside the band, which takes a spent shot out of flight.
  EXPECT_EQ(f.Enemies[0].Shots[2]->Y(), 1000);
  EXPECT_EQ(f.Enemies[3].Shots[2]->Y(), 1000);
  EXPECT_EQ(f.Enemies[3].Shots[7]->Y(), 1000);
}

TEST_F(PlayerTest, HitBelowZeroRegeneratesBeforeDefeatIsJudged) {
  f.Enemies[1].ShotPower = 10;
  AimEnemyShot(1, 0);
  f.PlayerHP = 9.95f;
  f.DoPlayer();
  // The hit leaves about -0.05 and regeneration lifts it to about 0.05, so the ship survives.
  EXPECT_EQ(f.PlayerHP, (9.95f - 10.0f) + 0.1f);
  EXPECT_GT(f.PlayerHP, 0);
}

TEST_F(PlayerTest, SkillUpTimerStopsFallingFarBelowZero) {
  // One more decrement here would overflow a signed integer.
  f.SkillUpTimer = std::numeric_limits<int32_t>::min();
  f.DoPlayer();
  EXPECT_EQ(f.SkillUpTimer, std::numeric_limits<int32_t>::min());
  f.SkillUpTimer = 1;
  f.DoPlayer();
  f.DoPlayer();
  EXPECT_EQ(f.SkillUpTimer, -1);
}

}  // namespace
