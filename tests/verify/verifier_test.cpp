// The verifier: a played run's result, and a readable rejection for everything that is not one.
#include "verify/verifier.h"

#include <gtest/gtest.h>

#include <string>

#include "verify/recording_hash.h"
#include "verify/recordings.h"
#include "verify/result_line.h"

namespace {
// VerifyRecording takes the full text of a recording and returns a RunResult: Accepted separates a
// played run from a rejected text, and Reason explains a rejection. The tests feed it SwayingRun
// texts, whole, cut short or with a line added, and a table of texts that must be refused.
// ResultLine then turns a result into a single line of text, and CountFrameLines is checked on its
// own.
TEST(Verifier, APlayedRunGivesWhatTheRulesMakeOfIt) {
  // Seed 1 with the ship swaying under wave 1: it clears wave 1 and is lost in wave 2.
  const std::string text = SwayingRun(1, 4000);
  const RunResult r = VerifyRecording(text);
  ASSERT_TRUE(r.Accepted) << r.Reason;
  EXPECT_EQ(r.Rules, kRulesVersion);
  EXPECT_EQ(r.Seed, 1u);
  // Two opening lines, 3997 swaying ones and the Escape line make 4000. Frames counts them all,
  // although the ship is lost at 2513.
  EXPECT_EQ(r.Frames, 4000);
  EXPECT_EQ(r.StartFrame, 1);
  EXPECT_EQ(r.LossFrame, 2513);
  EXPECT_EQ(r.Wave, 2);
  EXPECT_EQ(r.Level, 0);
  EXPECT_EQ(r.Ended, "ended");
  EXPECT_EQ(r.Hash, Sha256Hex(text));
  // The same text gives the same result every time.
  EXPECT_EQ(ResultLine(VerifyRecording(text)), ResultLine(r));
}

TEST(Verifier, ARecordingCutBetweenLinesIsAShorterRun) {
  std::string text = SwayingRun(1, 600);
  // Drops the closing Escape line, so 599 of the 600 frames remain and the run ends because its
  // input does.
  text.resize(text.rfind("0 0 0 0 1\n"));
  const RunResult r = VerifyRecording(text);
  ASSERT_TRUE(r.Accepted) << r.Reason;
  EXPECT_EQ(r.Ended, "input");
  EXPECT_EQ(r.Frames, 599);
  // Frames are numbered from 1, so 0 is free to mean that there was no loss.
  EXPECT_EQ(r.LossFrame, 0);
}

TEST(Verifier, WhatIsNotARunIsRejectedWithAReason) {
  std::string overCap = "# starvolley recording: seed 1\n";
  // The <= adds one line more than the cap: 72001 against 72000.
  for (int64_t i = 0; i <= kFrameCap; ++i) overCap += "0 0 0 0 0\n";
  const struct {
    // A std::string because one row holds zero bytes: it is built with its length, 9, as a bare
    // literal would stop at the first zero.
    std::string Text;
    std::string Reason;
  } cases[] = {
      {"", "not a recording: it is empty"},
      {std::string("\x7f"
                   "ELF\x02\x01\x01\0\0",
                   9),
       "not a recording: it holds binary data"},
      {"0 0 0 0 0\n", "no seed line"},
      {"hello\n", "no seed line"},
      {"# starvolley recording: seed 1\n", "the game never started"},
      {"# starvolley recording: seed x\n0 0 0 0 0\n", "not a recording: recording:1:"},
      {"# starvolley recording: seed 1\n1 2 3\n", "not a recording: recording:2: expected 5"},
      {"# starvolley recording: seed 1\n0 0 0 0 0; DROP TABLE runs\n", "not a recording"},
      {"# starvolley recording: seed 1\n99999999999 0 0 0 0\n", "not a recording"},
      {"# starvolley recording: seed 1\n# starvolley rules: 2\n0 0 0 0 0\n",
       "rules version 2 is not one this board knows"},
      {"# starvolley recording: seed 1\n# starvolley rules: one\n0 0 0 0 0\n",
       "not a recording: its rules line"},
      {"# starvolley recording: seed 1\n0 0 0 0 0\n0 0 0 0 1\n", "the game never started"},
      {overCap, "too long: 72001 frames, the most a board takes is 72000 (20 minutes)"},
  };
  for (const auto& c : cases) {
    const RunResult r = VerifyRecording(c.Text);
    EXPECT_FALSE(r.Accepted) << c.Reason;
    // Only the beginning is compared, so a reason may go on with details the row leaves out.
    EXPECT_EQ(r.Reason.substr(0, c.Reason.size()), c.Reason) << r.Reason;
    // A rejected text still gets its hash.
    EXPECT_EQ(r.Hash, Sha256Hex(c.Text));
    EXPECT_EQ(r.Wave, 0) << c.Reason;
  }
}

TEST(Verifier, TheRulesLineOfThisBuildIsAccepted) {
  std::string text = SwayingRun(2, 300);
  // Goes in just after the first line feed, so the seed line stays first and the rules line is
  // second.
  text.insert(text.find('\n') + 1, "# starvolley rules: 1\n");
  EXPECT_TRUE(VerifyRecording(text).Accepted);
}

TEST(Verifier, TheResultLineHasEveryKeyAndAPrintableReason) {
  // The fields not set here show the defaults, among them a rejected verdict and ended=none.
  RunResult r;
  r.Seed = 9;
  r.Hash = "ab";
  // A control character and a byte outside ASCII, each replaced by one "?".
  r.Reason = "bad\x01\xff";
  EXPECT_EQ(ResultLine(r),
            "RESULT verdict=rejected rules=1 seed=9 frames=0 start=0 lost=0 wave=0 level=0 "
            "ended=none hash=ab reason=bad??");
}

TEST(Verifier, FrameLinesAreCountedWithoutCommentsOrBlanks) {
  // Five lines, two of them frames: a carriage return before the line feed does no harm, and the
  // last line counts without a line feed.
  EXPECT_EQ(CountFrameLines("# a\n\n  \n0 0 0 0 0\r\n1 1 0 0 0"), 2);
  EXPECT_EQ(CountFrameLines(""), 0);
}
}  // namespace
