// Start-up: every pool object made once and set up at its place, the two random draws of each
// star in order, the player's fields, and the cursor 100 units below the centre.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <vector>

#include "harness/headless_game.h"

namespace {

struct Expected {
  float x, y, width, height, z, u0, v0, u2, v2;
};

void ExpectSetUp(const GameObject* obj, const Expected& e, const char* what) {
  ASSERT_NE(obj, nullptr) << what;
  EXPECT_EQ(obj->X(), e.x) << what;
  EXPECT_EQ(obj->Y(), e.y) << what;
  EXPECT_EQ(obj->Width(), e.width) << what;
  EXPECT_EQ(obj->Height(), e.height) << what;
  EXPECT_EQ(obj->Z(), e.z) << what;
  EXPECT_EQ(obj->SheetNo(), 0) << what;
  const auto& v = obj->Vertices();
  EXPECT_EQ(v[0].z, e.z) << what;
  EXPECT_EQ(v[2].x, e.width) << what;
  EXPECT_EQ(v[2].y, e.height) << what;
  EXPECT_EQ(v[0].tu, e.u0) << what;
  EXPECT_EQ(v[0].tv, e.v0) << what;
  EXPECT_EQ(v[2].tu, e.u2) << what;
  EXPECT_EQ(v[2].tv, e.v2) << what;
}

class StartUp : public ::testing::Test {
 protected:
  void SetUp() override { g.form.StartUp(); }
  HeadlessGame g;
};

TEST_F(StartUp, Makes539DistinctObjects) {
  std::set<const GameObject*> all;
  auto add = [&all](const GameObject* obj) {
    ASSERT_NE(obj, nullptr);
    all.insert(obj);
  };
  for (auto* o : g.form.Stars) add(o);
  for (auto* o : g.form.PowerUps) add(o);
  add(g.form.Player);
  for (auto* o : g.form.PlayerShots) add(o);
  for (size_t i = 0; i < g.form.EnemyObjects.size(); ++i) {
    add(g.form.EnemyObjects[i]);
    for (auto* o : g.form.Enemies[i].Shots) add(o);
  }
  add(g.form.TitleLogo);
  add(g.form.StartButton);
  add(g.form.QuitButton);
  EXPECT_EQ(all.size(), 539u);
}

TEST_F(StartUp, SetsUpEveryPoolAtItsPlace) {
  for (auto* o : g.form.PowerUps)
    ExpectSetUp(o, {0, 1000, 8, 8, 0, 0.125f, 0.125f, 0.25f, 0.25f}, "power-up");
  for (auto* o : g.form.PlayerShots)
    ExpectSetUp(o, {1000, 0, 4, 12, 0, 0, 0.125f, 0.125f, 0.25f}, "player shot");
  for (size_t i = 0; i < g.form.EnemyObjects.size(); ++i) {
    ExpectSetUp(g.form.EnemyObjects[i], {-10000, -100000, 0, 0, 0, 0, 0, 0, 0}, "enemy");
    for (auto* o : g.form.Enemies[i].Shots)
      ExpectSetUp(o, {-10000, -100000, 0, 0, -1, 0, 0, 0, 0}, "enemy shot");
  }
  // The ship's object is the title cursor until the game starts, still at the ship's depth.
  ExpectSetUp(g.form.Player, {0, 1000, 16, 16, 5, 0.25f, 0.125f, 0.375f, 0.25f}, "cursor");
  ExpectSetUp(g.form.TitleLogo, {-100, -300, 256, 64, 0, 0.375f, 0, 1, 0.125f}, "title");
  ExpectSetUp(g.form.StartButton, {-250, -100, 128, 32, 0, 0.375f, 0.125f, 1, 0.25f}, "start");
  ExpectSetUp(g.form.QuitButton, {-250, 0, 128, 32, 0, 0, 0.5f, 0.5f, 0.625f}, "quit");
  EXPECT_EQ(g.form.StartButton->Angle(), -250);
  EXPECT_EQ(g.form.QuitButton->Angle(), -250);
  EXPECT_EQ(g.form.TitleLogo->Angle(), 0);
}

TEST_F(StartUp, PlatformStateAndPlayerFields) {
  EXPECT_TRUE(g.form.GameRunning);
  EXPECT_FALSE(g.form.GameStarted);
  EXPECT_TRUE(g.host.WindowOpen());
  EXPECT_TRUE(g.host.Shown());
  EXPECT_NE(g.dx8.Textures[0], nullptr);
  EXPECT_EQ(g.inputs.MouseX, 0);
  EXPECT_EQ(g.inputs.MouseY, 100);
  EXPECT_EQ(g.form.PlayerHP, 100);
  EXPECT_EQ(g.form.PlayerMaxHP, 100);
  EXPECT_EQ(g.form.ShotPower, 25);
  EXPECT_EQ(g.form.WeaponLevel, 1);
  // The members of the ship record the player does not use stay zero.
  EXPECT_EQ(g.form.PlayerShip.FireDelay, 0);
  EXPECT_EQ(g.form.PlayerShip.Speed, 0);
  EXPECT_EQ(g.form.PlayerShip.StopY, 0);
  EXPECT_EQ(g.form.PlayerShip.VelocityX, 0);
  // Rows 0, 9 and 10 of the type table stay empty; the others are filled.
  EXPECT_EQ(g.form.EnemyTypes[0].HP, 0);
  EXPECT_EQ(g.form.EnemyTypes[9].Width, 0);
  EXPECT_EQ(g.form.EnemyTypes[10].Speed, 0);
  for (int i = 1; i <= 8; ++i) EXPECT_GT(g.form.EnemyTypes[static_cast<size_t>(i)].HP, 0) << i;
}

TEST_F(StartUp, StarsAreWholeColumnsScatteredOverThePlayfield) {
  EXPECT_EQ(g.host.NumbersDrawn(), 62);  // two per star and no other draw at start-up
  for (auto* star : g.form.Stars) {
    ExpectSetUp(star, {star->X(), star->Y(), 4, 4, 3, 0.125f, 0, 0.25f, 0.125f}, "star");
    EXPECT_EQ(star->X(), std::nearbyint(star->X()));
    EXPECT_GE(star->X(), -400);
    EXPECT_LE(star->X(), 401);
    EXPECT_GE(star->Y(), -400);
    EXPECT_LT(star->Y(), 401);
  }
}

TEST(StartUpStars, EachStarTakesTwoDrawsXFirstAndRoundsXHalvesToEven) {
  // r1 values whose r1 x 801 - 400 lands on a tie or near a sign change, in single precision.
  const struct {
    float r1;
    float x;
  } cases[] = {
      {0.0f, -400},
      {0.5f, 0},
      {0.497503132f, -2},  // -1.5
      {0.496254683f, -2},
      /* -2.5 */ {0.999375761f, 400},  // 400.5
      {0.000624219712f, -400},
      /* -399.5 */ {0.99999994f, 401},
      {0.499f, 0}, /* -0.299 rounds to 0, never -0 */
  };
  std::vector<float> values;
  for (size_t i = 0; i < 31; ++i) {
    values.push_back(cases[i % std::size(cases)].r1);
    values.push_back(static_cast<float>(i) / 64.0f);
  }
  HeadlessGame g;
  g.random.SetValues(values);
  g.form.StartUp();
  for (size_t i = 0; i < 31; ++i) {
    const GameObject* star = g.form.Stars[i];
    EXPECT_EQ(star->X(), cases[i % std::size(cases)].x) << "star " << i;
    EXPECT_FALSE(star->X() == 0 && std::signbit(star->X())) << "star " << i << " at -0";
    EXPECT_EQ(star->Y(), values[2 * i + 1] * 801 - 400) << "star " << i;
  }
}

}  // namespace
