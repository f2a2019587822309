// The enemies, waves and player inside the real start-up and loops, driven by scripted input.
#include <gtest/gtest.h>

#include <set>

#include "harness/draw_log.h"
#include "harness/headless_game.h"

namespace {

// The title cursor starts at (0, 100); this motion puts it on the start button at (-250, -100).
constexpr int32_t kToStartX = -250;
constexpr int32_t kToStartY = -200;

std::set<int> FramesWithLargeText(const DrawLog& log) {
  std::set<int> frames;
  for (const Drawn& t : log.Texts())
    if (t.kind == Drawn::Kind::LargeText) frames.insert(t.frame);
  return frames;
}

TEST(WholeGame, TitleAnnouncesOnceThenTheGameCountsDownToWaveOne) {
  // Five idle title frames, start chosen on the sixth, then 301 game frames.
  std::vector<FrameInput> script = HeadlessGame::Idle(5);
  script.push_back({kToStartX, kToStartY, true, false, false});
  for (int n = 0; n < 301; ++n) script.push_back({});
  HeadlessGame g(script);
  DrawLog log;
  g.dx8.AttachSink(log);
  ASSERT_EQ(g.Run(), StopCause::InputEnded);

  std::set<int> expected = {1};  // the title's one announcement
  for (int frame = 7; frame <= 305; ++frame) expected.insert(frame);  // game frames 1 to 299
  EXPECT_EQ(FramesWithLargeText(log), expected);
  // Wave 1 spawned on the second title frame, again on the 301st game frame.
  EXPECT_EQ(g.form.Wave, 1);
  EXPECT_EQ(g.form.Enemies[0].HP, 50);
  EXPECT_FALSE(g.form.WavePending);
}

TEST(WholeGame, StartOnTheFirstFrameSpawnsAtOnceAndTheFirstVolleyLeavesInFrame102) {
  // Start chosen with the button held on the very first title frame, then held all game long.
  std::vector<FrameInput> script = {{kToStartX, kToStartY, true, false, false}};
  for (int n = 0; n < 110; ++n) script.push_back({0, 0, true, false, false});
  HeadlessGame g(script);
  DrawLog log;
  g.dx8.AttachSink(log);
  g.Run();

  // The pending countdown ends on the first game frame, with no announcement there.
  EXPECT_EQ(FramesWithLargeText(log), std::set<int>{1});
  EXPECT_EQ(g.form.Wave, 1);

  // A shot at the ship's X shows the first volley; game frame n is frame n + 1.
  const std::set<const GameObject*> shots(g.form.PlayerShots.begin(), g.form.PlayerShots.end());
  int firstVolley = 0;
  for (const Drawn& d : log.Objects()) {
    if (shots.count(d.object) && d.x == -250) {
      firstVolley = d.frame - 1;
      EXPECT_EQ(d.y, -105);
      break;
    }
  }
  EXPECT_EQ(firstVolley, 102);
}

}  // namespace
