// The status display: its texts, fonts, places and colours, the shot-power bar, the number
// forms, the skill-up message, and the frames-per-second count on the fixed clock.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "harness/draw_log.h"
#include "harness/headless_game.h"

namespace {

// Calls the status and defeat drawing directly on a started game and compares what the log
// recorded. No frame begins in these fixture tests, so the drawing lands in frame 0. The
// frame-rate test instead runs the whole loop from scripted input, because its count depends on
// the clock.
class StatusDisplay : public ::testing::Test {
 protected:
  void SetUp() override {
    g.form.StartUp();
    g.form.StartGame();
    g.dx8.AttachSink(log);
  }
  // Clearing first keeps earlier calls out of the result, so a test may draw repeatedly. Tests
  // index the returned copy by drawing order: 1 is the hit points, 3 the bar, 4 the experience.
  std::vector<Drawn> Draw() {
    log.Clear();
    g.form.DrawStatus();
    return log.frames[0];
  }
  HeadlessGame g;
  DrawLog log;
};

TEST_F(StatusDisplay, LinesInOrderWithTheirFontsPlacesAndColours) {
  g.dx8.FPS = 60;
  g.form.SkillXP = 1234;
  g.form.SkillLevel = 3;
  g.form.ShotPower = 55;
  const auto drawn = Draw();
  ASSERT_EQ(drawn.size(), 6u);
  const struct {
    const char* text;
    float x, y;
    uint32_t colour;
  } lines[] = {
      {"FPS: 60", 600, 5, 0xAAAAAAFF},
      {"Player HP: 100/100", 5, 5, 0xAAFFAAAA},
      {"Shot Power: ", 5, 20, 0xAAFF7777},
      {nullptr, 0, 0, 0},
      {"Player Skill-XP: 1234/5000", 5, 35, 0xAAAAFFAA},
      {"Player Skill-Level: 3", 5, 50, 0xAAFFFF11},
  };
  for (size_t i = 0; i < 6; ++i) {
    // The null row keeps the bar's place in the order; the bar is checked separately below.
    if (!lines[i].text) continue;
    EXPECT_EQ(drawn[i].kind, Drawn::Kind::SmallText) << i;
    EXPECT_EQ(drawn[i].text, lines[i].text);
    EXPECT_EQ(drawn[i].x, lines[i].x) << i;
    EXPECT_EQ(drawn[i].y, lines[i].y) << i;
    EXPECT_EQ(drawn[i].colour, lines[i].colour) << i;
  }
  const Drawn& bar = drawn[3];
  EXPECT_EQ(bar.kind, Drawn::Kind::Bar);
  // Shot power 55 sets both the bar's X, 55 - 290 = -235, and its half-width, so X minus
  // half-width stays at -290 for any power.
  EXPECT_EQ(ArgsOf(bar), (BarArgs{55 - 290, -370, 1, 1, 8, 55, 0xFFFFAAAAu}));
}

TEST_F(StatusDisplay, HitPointsRoundHalvesToEvenAndMaximumShowsWithoutPoint) {
  const struct {
    float hp, maxHP;
    const char* line;
  } cases[] = {
      {0.5f, 100, "Player HP: 0/100"},     {1.5f, 100, "Player HP: 2/100"},
      {99.5f, 100, "Player HP: 100/100"},  {100.09f, 100, "Player HP: 100/100"},
      {0, 100, "Player HP: 0/100"},        {-30, 100, "Player HP: -30/100"},
      {104.5f, 110, "Player HP: 104/110"}, {57.25f, 1230, "Player HP: 57/1230"},
  };
  for (const auto& c : cases) {
    g.form.PlayerHP = c.hp;
    g.form.PlayerMaxHP = c.maxHP;
    EXPECT_EQ(Draw()[1].text, c.line) << c.hp;
  }
}

TEST_F(StatusDisplay, NegativeExperienceShowsItsSign) {
  g.form.SkillXP = -300;
  EXPECT_EQ(Draw()[4].text, "Player Skill-XP: -300/5000");
}

// Timer 0 draws nothing extra and 1 adds a seventh entry. The place is the ship's plus 200 on both
// axes: 30.5 gives 230.5 and -40 gives 160.
TEST_F(StatusDisplay, SkillUpMessageWhileTheTimerIsAboveZeroAtTheShipPlusTwoHundred) {
  g.form.SkillLevel = 12;
  g.form.Player->X(30.5f);
  g.form.Player->Y(-40);
  g.form.SkillUpTimer = 0;
  EXPECT_EQ(Draw().size(), 6u);
  g.form.SkillUpTimer = 1;
  const auto drawn = Draw();
  ASSERT_EQ(drawn.size(), 7u);
  EXPECT_EQ(drawn[6].kind, Drawn::Kind::SmallText);
  EXPECT_EQ(drawn[6].text, "Skill Up: Level 12!\r+10 Max Hp\r+10 Shot Damage");
  EXPECT_EQ(drawn[6].x, 230.5f);
  EXPECT_EQ(drawn[6].y, 160);
  EXPECT_EQ(drawn[6].colour, 0xAAFFFF11u);
}

TEST_F(StatusDisplay, DefeatText) {
  log.Clear();
  g.form.DrawDefeat();
  ASSERT_EQ(log.frames[0].size(), 1u);
  const Drawn& d = log.frames[0][0];
  EXPECT_EQ(d.kind, Drawn::Kind::LargeText);
  EXPECT_EQ(d.text, "You Lost (Press Escape to quit)");
  EXPECT_EQ(d.x, 200);
  EXPECT_EQ(d.y, 300);
  EXPECT_EQ(d.colour, 0xAAFFFF11u);
}

TEST(StatusDisplayFPS, FirstWindowShowsOneThenSixtyOneFromFrame62) {
  // The tick of frame n is 100000 + floor(n * 1000 / 60): frame 1 publishes 1 at once, the next
  // publication is the first tick more than 1000 later, frame 62, counting frames 2 to 62.
  std::vector<FrameInput> script(62);
  // The cursor starts at (0, 100), so this move puts it at (-250, -100), on the start button. With
  // the button held, frame 1 chooses start and frame 2 is the first to draw the status.
  script[0] = {-250, -200, true, false, false};
  HeadlessGame g(script);
  DrawLog log;
  g.dx8.AttachSink(log);
  g.Run();
  EXPECT_TRUE(log.HasText(2, "FPS: 1"));
  // Frame 61 ticks at 101016, exactly 1000 after frame 1's 100016, which is not yet more than
  // 1000. Frame 62 ticks at 101033 and publishes.
  EXPECT_TRUE(log.HasText(61, "FPS: 1"));
  EXPECT_TRUE(log.HasText(62, "FPS: 61"));
}

}  // namespace
