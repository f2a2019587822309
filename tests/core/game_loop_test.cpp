// The game start and the game loop, run from the real Load handler: what the start parks, the
// order of a game frame, Escape after presentation, and the defeat frame.
#include <gtest/gtest.h>

#include <vector>

#include "harness/draw_log.h"
#include "harness/headless_game.h"

namespace {

// Title frames with no input, the last of them choosing start, then idle game frames.
std::vector<FrameInput> StartOnFrame(size_t startFrame, size_t gameFrames) {
  std::vector<FrameInput> script(startFrame + gameFrames);
  script[0] = {-250, -200, false, false, false};  // onto the start button
  script[startFrame - 1].b0 = true;
  return script;
}

TEST(GameStart, ParksEveryEnemyAndSetsUpTheShip) {
  HeadlessGame g(StartOnFrame(3, 1));
  DrawLog log;
  bool checked = false;
  log.OnFrame = [&](int frame) {
    if (frame != 4) return;
    checked = true;
    EXPECT_EQ(g.form.Wave, 0);
    for (size_t i = 0; i < 21; ++i) {
      EXPECT_EQ(g.form.Enemies[i].HP, -100) << i;
      EXPECT_EQ(g.form.EnemyObjects[i]->Y(), 1000) << i;
      for (const GameObject* shot : g.form.Enemies[i].Shots) EXPECT_EQ(shot->Y(), 1000);
    }
    const GameObject& ship = *g.form.Player;
    EXPECT_EQ(ship.X(), 0);
    EXPECT_EQ(ship.Y(), 0);
    EXPECT_EQ(ship.Width(), 32);
    EXPECT_EQ(ship.Height(), 32);
    EXPECT_EQ(ship.Z(), 5);
    EXPECT_EQ(ship.Vertices()[0].tu, 0);
    EXPECT_EQ(ship.Vertices()[2].tu, 0.125f);
    EXPECT_EQ(ship.Vertices()[2].tv, 0.125f);
  };
  g.dx8.AttachSink(log);
  g.Run();
  EXPECT_TRUE(checked);
}

TEST(GameStart, TheFirstGameFrameStartsAFull300FrameCountdown) {
  // Wave 1 spawned on title frame 2; the game starts after title frame 3. Game frame 1 is
  // frame 4: announcement on game frames 1 to 299, none on 300, spawn at the end of 301.
  HeadlessGame g(StartOnFrame(3, 301));
  DrawLog log;
  int waveBeforeSpawnFrame = -1;
  log.OnFrame = [&](int frame) {
    if (frame == 304) waveBeforeSpawnFrame = g.form.Wave;
  };
  g.dx8.AttachSink(log);
  g.Run();
  EXPECT_TRUE(log.HasText(4, "Wave 1 is coming!"));
  EXPECT_TRUE(log.HasText(302, "Wave 1 is coming!"));
  EXPECT_FALSE(log.HasText(303, "Wave 1 is coming!"));
  EXPECT_EQ(waveBeforeSpawnFrame, 0);
  EXPECT_EQ(g.form.Wave, 1);
}

TEST(GameLoop, AFrameDrawsPowerUpsStarsPlayerEnemiesThenTheStatus) {
  HeadlessGame g(StartOnFrame(1, 1));
  DrawLog log;
  g.dx8.AttachSink(log);
  g.Run();
  const auto& drawn = log.frames[2];
  ASSERT_GT(drawn.size(), 52u);
  for (size_t i = 0; i < 21; ++i) EXPECT_EQ(drawn[i].object, g.form.PowerUps[i]);
  for (size_t i = 0; i < 31; ++i) EXPECT_EQ(drawn[21 + i].object, g.form.Stars[i]);
  EXPECT_EQ(log.Draws(2, g.form.Player), 1);
  EXPECT_EQ(log.Draws(2, g.form.TitleLogo), 0);
  // The status display comes last: five texts and the bar.
  ASSERT_GE(drawn.size(), 6u);
  EXPECT_EQ(drawn[drawn.size() - 6].text, "FPS: 1");
  EXPECT_EQ(drawn[drawn.size() - 3].kind, Drawn::Kind::Bar);
  EXPECT_EQ(drawn.back().text, "Player Skill-Level: 0");
}

TEST(GameLoop, EscapeEndsTheProgramRightAfterItsFrameIsPresented) {
  auto script = StartOnFrame(1, 4);
  script[2].esc = true;  // frame 3, the second game frame
  HeadlessGame g(script);
  DrawLog log;
  g.dx8.AttachSink(log);
  EXPECT_EQ(g.Run(), StopCause::GameEnded);
  EXPECT_EQ(g.host.Frame(), 3);
  EXPECT_EQ(g.host.FramesPresented(), 3);
  EXPECT_EQ(log.escape, (std::vector<bool>{false, false, true}));
}

TEST(GameLoop, DefeatAtExactlyZeroDrawsTheTextInPlaceOfThePlayer) {
  HeadlessGame g(StartOnFrame(1, 3));
  DrawLog log;
  std::vector<float> shotYs;
  log.OnFrame = [&](int frame) {
    if (frame == 3) {
      g.form.PlayerHP = 0;
      for (const GameObject* shot : g.form.PlayerShots) shotYs.push_back(shot->Y());
    }
  };
  g.dx8.AttachSink(log);
  g.Run();
  for (size_t frame = 3; frame <= 4; ++frame) {
    EXPECT_EQ(log.Draws(frame, g.form.Player), 0) << frame;
    const auto texts = log.Texts(frame);
    ASSERT_FALSE(texts.empty());
    // Drawn where the player would be: after the stars, before the enemies.
    const auto& drawn = log.frames[frame];
    ASSERT_GT(drawn.size(), 52u);
    EXPECT_EQ(drawn[52].kind, Drawn::Kind::LargeText);
    EXPECT_EQ(drawn[52].text, "You Lost (Press Escape to quit)");
    EXPECT_EQ(drawn[52].x, 200);
    EXPECT_EQ(drawn[52].y, 300);
    EXPECT_EQ(drawn[52].colour, 0xAAFFFF11u);
    EXPECT_TRUE(log.HasText(frame, "Player HP: 0/100"));
  }
  EXPECT_EQ(g.form.PlayerHP, 0);  // no regeneration without the player's frame
  for (size_t i = 0; i < 21; ++i) EXPECT_EQ(g.form.PlayerShots[i]->Y(), shotYs[i]);
}

}  // namespace
