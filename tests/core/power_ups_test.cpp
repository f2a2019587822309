// Power-ups: fall a unit a frame, are collected once for 1000 experience, and each slot slides
// its own pick-up message from X 150 to 249 over 100 frames.
#include <gtest/gtest.h>

#include <vector>

#include "harness/draw_log.h"
#include "harness/headless_game.h"

namespace {

// The game as it stands when play begins: the ship at (0, 0), half-size 32.
class PowerUps : public ::testing::Test {
 protected:
  void SetUp() override {
    g.form.StartUp();
    g.form.StartGame();
    g.dx8.AttachSink(log);
  }
  // One power-up frame, logged as a frame of its own.
  void Frame() {
    log.FrameBegins(0);
    g.form.DoPowerUp();
  }
  std::vector<float> MessageXs(size_t frame) const {
    std::vector<float> xs;
    for (const Drawn& d : log.Texts(frame)) {
      EXPECT_EQ(d.text, "Skill +1000!");
      EXPECT_EQ(d.kind, Drawn::Kind::SmallText);
      EXPECT_EQ(d.y, 30);
      EXPECT_EQ(d.colour, 0xAAFFFF11u);
      xs.push_back(d.x);
    }
    return xs;
  }
  HeadlessGame g;
  DrawLog log;
};

TEST_F(PowerUps, FallAndAreDrawnEveryFrameWhereverTheyAre) {
  Frame();
  ASSERT_EQ(log.frames[1].size(), 21u);
  for (size_t i = 0; i < 21; ++i) {
    EXPECT_EQ(log.frames[1][i].object, g.form.PowerUps[i]);
    EXPECT_EQ(log.frames[1][i].y, 1001);
  }
  EXPECT_EQ(g.form.SkillXP, 0);
}

TEST_F(PowerUps, CollectedOnceAndTheMessageSlidesFrom150To249) {
  g.form.PowerUps[4]->X(20);
  g.form.PowerUps[4]->Y(-1);  // moves onto the ship before the test
  Frame();
  EXPECT_EQ(g.form.SkillXP, 1000);
  EXPECT_EQ(g.form.PowerUps[4]->Y(), 2000);
  EXPECT_EQ(g.form.PowerUps[4]->X(), 20);
  // The message is drawn before its power-up, which is drawn at its parked place.
  const auto& first = log.frames[1];
  ASSERT_EQ(first.size(), 22u);
  EXPECT_EQ(first[4].kind, Drawn::Kind::SmallText);
  EXPECT_EQ(first[5].object, g.form.PowerUps[4]);
  EXPECT_EQ(first[5].y, 2000);
  EXPECT_EQ(MessageXs(1), std::vector<float>{150});

  for (int k = 2; k <= 101; ++k) Frame();
  EXPECT_EQ(g.form.SkillXP, 1000);  // not collected again
  EXPECT_EQ(MessageXs(2), std::vector<float>{151});
  EXPECT_EQ(MessageXs(100), std::vector<float>{249});
  EXPECT_TRUE(MessageXs(101).empty());
}

TEST_F(PowerUps, TwoInOneFrameGive2000AndTwoMessagesAt150) {
  g.form.PowerUps[3]->Y(-20);
  g.form.PowerUps[7]->Y(30);
  Frame();
  EXPECT_EQ(g.form.SkillXP, 2000);
  EXPECT_EQ(MessageXs(1), (std::vector<float>{150, 150}));
}

TEST_F(PowerUps, CollectingAgainRestartsThatSlotsMessage) {
  g.form.PowerUps[0]->Y(0);
  Frame();
  for (int k = 0; k < 40; ++k) Frame();
  ASSERT_EQ(MessageXs(41), std::vector<float>{190});
  g.form.PowerUps[0]->Y(0);
  Frame();
  EXPECT_EQ(MessageXs(42), std::vector<float>{150});
  EXPECT_EQ(g.form.SkillXP, 2000);
}

TEST_F(PowerUps, EdgesOnlyTouchingAreNotCollected) {
  // Ship bottom edge at 32, power-up top edge at 40 - 8 = 32 after its fall.
  g.form.PowerUps[0]->Y(39);
  Frame();
  EXPECT_EQ(g.form.SkillXP, 0);
  EXPECT_EQ(g.form.PowerUps[0]->Y(), 40);
}

TEST_F(PowerUps, AShipNearY2000CollectsTheParkedOneEveryFrame) {
  // Nothing clamps the ship: down where collected power-ups are parked it keeps picking them up.
  g.form.Player->Y(2010);
  g.form.PowerUps[0]->Y(1999);
  for (int k = 0; k < 3; ++k) Frame();
  EXPECT_EQ(g.form.SkillXP, 3000);
  EXPECT_EQ(MessageXs(3), std::vector<float>{150});
}

}  // namespace
