// What the game tells besides its pictures: each event at its moment, with its data, and none
// where nothing happened.
#include <gtest/gtest.h>

#include "gameplay_fixture.h"
#include "harness/event_log.h"

namespace {

using Kind = Told::Kind;

class GameEventsTest : public GameplayTest {
 protected:
  GameEventsTest() {
    f.AttachEvents(events);
    g.inputs.MouseY = 0;          // the ship stays at (0, 0)
    g.random.SetValues({0.99f});  // random fire only for a delay below -4950
  }
  void FreePlayerShots() {
    for (GameObject* shot : f.PlayerShots) shot->Y(-600);
  }
  EventLog events;
};

TEST_F(GameEventsTest, HitsThenTheExplosionOfAnEnemyOfTheWavesType) {
  f.Wave = 3;
  PlaceEnemy(4, 100, 0, 30);
  AimPlayerShot(0, 4);
  f.DoEnemyPass();
  AimPlayerShot(1, 4);
  f.DoEnemyPass();
  f.DoEnemyPass();  // exploding: no second explosion

  const EnemyEventInfo who{4, 3, false};
  ASSERT_EQ(events.told.size(), 3u);
  EXPECT_EQ(events.told[0].kind, Kind::EnemyHit);
  EXPECT_EQ(events.told[0].enemy, who);
  EXPECT_EQ(events.told[0].value, 5);
  EXPECT_EQ(events.told[1].kind, Kind::EnemyHit);
  EXPECT_EQ(events.told[1].value, -20);
  EXPECT_EQ(events.told[2].kind, Kind::EnemyExploded);
  EXPECT_EQ(events.told[2].enemy, who);
  EXPECT_EQ(events.told[0].x, 105);
  EXPECT_EQ(events.told[2].x, 110);  // where it is after this frame's sweep
}

TEST_F(GameEventsTest, TheBossIsToldApartFromTheRestOfItsWave) {
  f.Wave = 8;
  for (int32_t i = 0; i < kPoolSize; ++i) f.SpawnEnemy(i, f.EnemyTypes[8]);
  f.Enemies[0].HP = 0.5f;
  f.Enemies[1].HP = 0.5f;
  for (GameObject* shot : f.Enemies[0].Shots) shot->Y(-1000);  // the boss fires at once
  f.Enemies[0].FireDelay = 0;
  f.DoEnemyPass();
  const auto fired = events.Of(Kind::EnemyFired);
  ASSERT_EQ(fired.size(), 1u);
  EXPECT_EQ(fired[0].enemy, (EnemyEventInfo{0, 8, true}));
  const auto exploded = events.Of(Kind::EnemyExploded);
  ASSERT_EQ(exploded.size(), 2u);
  EXPECT_EQ(exploded[0].enemy, (EnemyEventInfo{0, 8, true}));
  EXPECT_EQ(exploded[1].enemy, (EnemyEventInfo{1, 8, false}));
}

TEST_F(GameEventsTest, AnEnemyVolleyIsToldOnlyWhenItLeaves) {
  f.Wave = 2;
  PlaceEnemy(0, -30, 0, 100);
  f.Enemies[0].VelocityX = 0;
  f.Enemies[0].WeaponLevel = 1;
  f.Enemies[0].FireDelay = -6000;
  for (GameObject* shot : f.Enemies[0].Shots) shot->Y(0);  // every shot in flight
  f.DoEnemyPass();
  EXPECT_TRUE(events.told.empty());
  f.Enemies[0].Shots[7]->Y(-600);
  f.Enemies[0].FireDelay = -6000;
  f.DoEnemyPass();
  const auto fired = events.Of(Kind::EnemyFired);
  ASSERT_EQ(fired.size(), 1u);
  EXPECT_EQ(fired[0].x, -30);
  EXPECT_EQ(fired[0].enemy, (EnemyEventInfo{0, 2, false}));
}

TEST_F(GameEventsTest, PlayerVolleyHitLevelAndLoss) {
  g.inputs.MouseX = 40;
  g.inputs.MouseButtons[0] = true;
  f.PlayerFireDelay = -1;
  f.DoPlayer();  // every shot still in flight: the try costs, but nothing leaves
  EXPECT_TRUE(events.Of(Kind::PlayerFired).empty());

  FreePlayerShots();
  f.WeaponLevel = 3;
  f.PlayerFireDelay = -1;
  f.SkillXP = 5301;  // 5001 after the volley's cost
  f.DoPlayer();
  ASSERT_EQ(events.told.size(), 2u);
  EXPECT_EQ(events.told[0].kind, Kind::PlayerFired);
  EXPECT_EQ(events.told[0].x, 40);
  EXPECT_EQ(events.told[0].whole, 3);
  EXPECT_EQ(events.told[1].kind, Kind::LevelGained);
  EXPECT_EQ(events.told[1].whole, 1);

  // Two enemy shots on the ship in one frame: two hits, and the second one takes the last
  // hit points.
  events.told.clear();
  g.inputs.MouseButtons[0] = false;
  f.PlayerHP = 30;
  f.Enemies[2].ShotPower = 20;
  f.Enemies[5].ShotPower = 20;
  for (size_t e : {2, 5}) {
    f.Enemies[e].Shots[6]->Intialize(40, 0, 4, 12, 0, 0, 0, 0, 0);
  }
  f.DoPlayer();
  ASSERT_EQ(events.told.size(), 3u);
  EXPECT_EQ(events.told[0].kind, Kind::ShipHit);
  EXPECT_EQ(events.told[0].value, 20);
  EXPECT_EQ(events.told[1].kind, Kind::ShipHit);
  EXPECT_EQ(events.told[2].kind, Kind::ShipLost);
  EXPECT_EQ(events.told[2].x, 40);
}

TEST_F(GameEventsTest, RegenerationThatSavesTheShipIsNoLoss) {
  // Left at -0.05 by a hit, the ship regenerates to 0.05 and plays on.
  f.PlayerHP = 19.95f;
  f.Enemies[0].ShotPower = 20;
  f.Enemies[0].Shots[0]->Intialize(0, 0, 4, 12, 0, 0, 0, 0, 0);
  f.DoPlayer();
  ASSERT_GT(f.PlayerHP, 0);
  EXPECT_EQ(events.FramesOf(Kind::ShipHit).size(), 1u);
  EXPECT_TRUE(events.Of(Kind::ShipLost).empty());
}

TEST_F(GameEventsTest, PowerUpCollectedWhereTheShipIs) {
  f.Player->X(-70);
  f.PowerUps[9]->X(-70);
  f.PowerUps[9]->Y(-1);  // falls onto the ship this frame
  f.DoPowerUp();
  f.DoPowerUp();  // parked far below: collected once
  const auto collected = events.Of(Kind::PowerUpCollected);
  ASSERT_EQ(collected.size(), 1u);
  EXPECT_EQ(collected[0].x, -70);
}

TEST_F(GameEventsTest, EachCountdownAnnouncesItsWaveOnce) {
  f.Wave = 6;
  for (int frame = 0; frame < 301; ++frame) f.DoEnemy();  // every enemy parked: counts down
  EXPECT_EQ(f.Wave, 7);
  const auto announced = events.Of(Kind::WaveAnnounced);
  ASSERT_EQ(announced.size(), 1u);
  EXPECT_EQ(announced[0].whole, 7);
}

// The title cursor starts at (0, 100); this motion puts it on the start button at (-250, -100).
constexpr int32_t kToStartX = -250;
constexpr int32_t kToStartY = -200;

TEST(GameEventsInAGame, TitleButtonsThenTheFirstVolley) {
  std::vector<FrameInput> script = {
      {},                                           // 1: the first wave is announced
      {kToStartX, kToStartY, false, false, false},  // 2: onto start
      {},                                           // 3: still on it
      {0, 100, false, false, false},                // 4: onto quit
      {0, -100, false, false, false},               // 5: back onto start
      {0, 0, true, false, false},                   // 6: chosen
  };
  for (int n = 0; n < 110; ++n) script.push_back({0, 0, true, false, false});
  HeadlessGame g(script);
  DrawLog log;
  EventLog events;
  log.OnFrame = [&](int frame) { events.frame = frame; };
  g.dx8.AttachSink(log);
  g.form.AttachEvents(events);
  g.Run();

  const auto hovered = events.Of(Kind::ButtonHovered);
  ASSERT_EQ(hovered.size(), 3u);
  EXPECT_EQ(hovered[0].frame, 2);
  EXPECT_EQ(hovered[0].button, TitleButton::Start);
  EXPECT_EQ(hovered[1].frame, 4);
  EXPECT_EQ(hovered[1].button, TitleButton::Quit);
  EXPECT_EQ(hovered[2].frame, 5);
  EXPECT_EQ(hovered[2].button, TitleButton::Start);
  const auto pressed = events.Of(Kind::ButtonPressed);
  ASSERT_EQ(pressed.size(), 1u);
  EXPECT_EQ(pressed[0].frame, 6);
  EXPECT_EQ(pressed[0].button, TitleButton::Start);

  // Wave 1 on the title's first frame, then again on the first game frame.
  EXPECT_EQ(events.FramesOf(Kind::WaveAnnounced), (std::vector<int>{1, 7}));
  // The empty slots of the first title frame fall at once: type 0, far outside the playfield.
  const auto exploded = events.Of(Kind::EnemyExploded);
  ASSERT_EQ(exploded.size(), 21u);
  EXPECT_EQ(exploded[0].frame, 1);
  EXPECT_EQ(exploded[20].enemy, (EnemyEventInfo{20, 0, false}));

  // The first volley leaves on game frame 102, then one every 21 frames.
  const auto fired = events.Of(Kind::PlayerFired);
  ASSERT_FALSE(fired.empty());
  EXPECT_EQ(fired[0].frame, 6 + 102);
  EXPECT_EQ(fired[0].x, -250);
  EXPECT_EQ(fired[0].whole, 1);
}

}  // namespace
