// The recording the desktop keeps for a score board: the same text --record writes, which the
// board's verifier replays to the game that was played.
#include "app/kept_recording.h"

#include <gtest/gtest.h>

#include "assembly/game.h"
#include "hosts/headless/headless_host.h"
#include "replay/recording.h"
#include "verify/blank_image_loader.h"
#include "verify/verifier.h"

namespace {
// Plays scripted games through a KeptRecording wrapped around a headless host, then checks the
// text it kept. One test parses and replays that text and expects the wave and level the live game
// reached; the other overruns a small cap and then begins a fresh game.
TEST(KeptRecording, TheKeptGameVerifiesAsThePlayedOne) {
  std::vector<FrameInput> script(900, FrameInput{3, 0, true, false, false});
  script[0] = {-250, -200, true, false, false};
  script[1] = {250, 400, true, false, false};
  BlankImageLoader images;
  HeadlessHost host(script, 1234);
  host.ImageDecoder = &images;
  // The cap of 1000 is above the 900 scripted frames, so the whole game is kept.
  KeptRecording kept(
      host, [] { return 1234u; }, 1000);
  Game game(kept);
  game.Run();
  const Recording read = ParseRecording(kept.Text(), "kept");
  EXPECT_EQ(read.Seed, 1234u);
  // Stops the test here on a wrong count, before Frames[0] is read.
  ASSERT_EQ(read.Frames.size(), 900u);
  EXPECT_EQ(read.Frames[0].dx, -250);
  const RunResult verified = VerifyRecording(kept.Text());
  ASSERT_TRUE(verified.Accepted) << verified.Reason;
  EXPECT_EQ(verified.Frames, 900);
  EXPECT_EQ(verified.Wave, game.Form.Wave);
  EXPECT_EQ(verified.Level, game.Form.SkillLevel);
}

TEST(KeptRecording, PastTheCapNothingMoreIsKeptAndAFreshGameStartsEmpty) {
  BlankImageLoader images;
  HeadlessHost host(std::vector<FrameInput>(50), 9);
  host.ImageDecoder = &images;
  KeptRecording kept(
      host, [] { return 9u; }, 10);
  Game game(kept);
  game.Run();
  // Counting goes on past the cap of 10: 50 frames played, 10 lines kept.
  EXPECT_EQ(kept.Frames(), 50);
  EXPECT_TRUE(kept.TooLong());
  EXPECT_EQ(CountFrameLines(kept.Text()), 10);
  kept.BeginGame();
  EXPECT_TRUE(kept.Text().empty());
  EXPECT_FALSE(kept.TooLong());
}
}  // namespace
