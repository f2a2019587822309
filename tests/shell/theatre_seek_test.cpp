// The theatre's seeks: wherever the game stands, the frame sought is drawn pixel for pixel as
// the straight replay shows it, with the same trace records; the scan finds the marks.
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "harness/event_log.h"
#include "shell/theatre/seek_engine.h"
#include "shell/theatre/theatre.h"
#include "theatre_fixture.h"

namespace {
using namespace theatre_test;

constexpr size_t kFrames = 4000;

struct Watched {
  SdlImageLoader images;
  HeadlessHost real;
  PixelSink screen{real.Glyphs()};
  SeekEngine engine;
  FrameTraceLog log;

  explicit Watched(const std::vector<FrameInput>& script)
      : real({}, kSeed),
        engine((real.ImageDecoder = &images, real), script, kSeed, screen),
        log([this] { return engine.Position(); }, started_) {
    engine.AlsoDrawTo(log);
  }
  std::vector<uint32_t> Picture() {
    const ::Picture p = screen.FinishedPicture();
    return {p.Pixels, p.Pixels + static_cast<size_t>(p.Width * p.Height)};
  }
  bool started_ = false;
};

int64_t FirstMark(const SeekEngine& engine, TheatreMark::Kind kind, int skip = 0) {
  for (const TheatreMark& mark : engine.Marks()) {
    if (mark.What == kind && skip-- == 0) return mark.Frame;
  }
  return 0;
}

TEST(TheatreSeek, EveryFrameSoughtIsTheStraightReplaysFromAnyStart) {
  const std::vector<FrameInput> script = FightScript(kFrames);
  Watched watched(script);
  watched.engine.Scan();
  SeekEngine& engine = watched.engine;
  const int64_t secondWave = FirstMark(engine, TheatreMark::Kind::Wave, 1);
  const int64_t loss = FirstMark(engine, TheatreMark::Kind::Loss);
  ASSERT_GT(secondWave, 0) << "the fight reaches a second wave";
  ASSERT_GT(loss, secondWave) << "the ship is lost in the fight";
  const int64_t last = engine.Length();
  EXPECT_EQ(last, static_cast<int64_t>(kFrames));
  const std::set<int64_t> targets = {1, 1234, secondWave, loss, last};
  const StraightReplay straight(script, targets);
  ASSERT_EQ(straight.FramesShown, last);

  // Each target from before it, after it, from itself and from the far ends.
  const std::vector<int64_t> starts = {0, 1, 700, 2999, last};
  for (int64_t start : starts) {
    for (int64_t target : targets) {
      SCOPED_TRACE("from frame " + std::to_string(start) + " to " + std::to_string(target));
      if (start > 0) engine.Seek(start);
      watched.started_ = false;
      engine.Seek(target);
      EXPECT_EQ(engine.Position(), target);
      EXPECT_TRUE(watched.Picture() == straight.Pictures.at(target)) << "the picture differs";
      std::string trace = watched.log.Frames[target];
      // The F line's phase comes from the form the log was not given; the rest must agree.
      EXPECT_EQ(trace.substr(trace.find('\n')),
                straight.Trace.at(target).substr(straight.Trace.at(target).find('\n')));
    }
  }
  // Ten seconds a snapshot, each far smaller than a picture.
  EXPECT_EQ(engine.Snapshots(), kFrames / SeekEngine::kSnapshotFrames + 1);
  EXPECT_LT(engine.SnapshotMemory() / engine.Snapshots(), 200u * 1024u);
}

TEST(TheatreSeek, TheScanFindsTheWavesAndTheLossAndARecordingThatEndsItself) {
  // The defeat recording's frames, then Escape: the game ends itself in that frame.
  std::vector<FrameInput> script = FightScript(1500);
  script.push_back({0, 0, false, false, true});
  script.resize(1600);
  Watched watched(script);
  watched.engine.Scan();
  EXPECT_TRUE(watched.engine.EndedItself());
  EXPECT_EQ(watched.engine.Length(), 1501);
  ASSERT_FALSE(watched.engine.Marks().empty());
  EXPECT_EQ(watched.engine.Marks().front().What, TheatreMark::Kind::Wave);
  EXPECT_EQ(watched.engine.Marks().front().Wave, 1);
  // The last frame once more, after a seek back.
  watched.engine.Seek(10);
  watched.engine.Seek(1501);
  EXPECT_EQ(watched.engine.Position(), 1501);
}
}  // namespace

namespace {
TEST(TheatreControls, EachControlGoesWhereItSaysAndTheTimelineFades) {
  SdlImageLoader images;
  HeadlessHost real({}, kSeed);
  real.ImageDecoder = &images;
  PixelSink screen(real.Glyphs());
  Theatre theatre(real, FightScript(3000), kSeed, screen);
  const int64_t secondWave = *theatre.WaveStart(2);
  theatre.Beat(0);
  ASSERT_EQ(theatre.Engine().Position(), 1) << "the first frame shows as the theatre opens";
  const struct {
    ShellCommand command;
    std::optional<PointerSpot> pointer;
    int64_t position;  // after it
  } steps[] = {
      {ShellCommand::TheatreOn, std::nullopt, 601},
      {ShellCommand::TheatreBack, std::nullopt, 1},
      {ShellCommand::TheatreBack, std::nullopt, 1},  // no further than the start
      {ShellCommand::TheatreEnd, std::nullopt, 3000},
      {ShellCommand::TheatreOn, std::nullopt, 3000},  // nor past the end
      {ShellCommand::TheatreStepBack, std::nullopt, 2999},
      {ShellCommand::TheatreStepOn, std::nullopt, 3000},
      {ShellCommand::TheatreWave2, std::nullopt, secondWave},
      {ShellCommand::TheatreWave9, std::nullopt, secondWave},  // a wave never reached
      {ShellCommand::TheatreHome, std::nullopt, 1},
      // The timeline's ends and middle; a press above the band is not on it.
      {ShellCommand::TheatrePress, PointerSpot{timeline_place::kTrackRight, 575}, 3000},
      {ShellCommand::TheatreRelease, std::nullopt, 3000},
      {ShellCommand::TheatrePress, PointerSpot{420, 590}, 1500},
      {ShellCommand::TheatrePoint, PointerSpot{0, 300}, 1},  // dragged off its left end
      {ShellCommand::TheatreRelease, std::nullopt, 1},
      {ShellCommand::TheatrePress, PointerSpot{420, 300}, 1},
  };
  for (const auto& step : steps) {
    theatre.Answer(step.command, 1000, step.pointer);
    EXPECT_EQ(theatre.Engine().Position(), step.position) << static_cast<int>(step.command);
  }
  EXPECT_TRUE(theatre.Paused()) << "a step pauses";

  // The speeds from 1/4x to 16x, no further either way, and what a beat runs at each.
  for (int i = 0; i < 9; ++i) theatre.Answer(ShellCommand::TheatreSlower, 1000, std::nullopt);
  EXPECT_EQ(theatre.View(1000).Speed, "1/4x");
  theatre.Answer(ShellCommand::TheatrePlayPause, 1000, std::nullopt);
  for (int beat = 0; beat < 8; ++beat) theatre.Beat(1000);
  EXPECT_EQ(theatre.Engine().Position(), 3);
  for (int i = 0; i < 9; ++i) theatre.Answer(ShellCommand::TheatreFaster, 1000, std::nullopt);
  EXPECT_EQ(theatre.View(1000).Speed, "16x");
  EXPECT_FALSE(theatre.Heard()) << "16x is silent";
  theatre.Beat(1000);
  EXPECT_EQ(theatre.Engine().Position(), 19);

  // Playing, the timeline stays three seconds after the last command, then fades in half a
  // second; paused, it stays.
  EXPECT_EQ(theatre.View(1000 + 2999).Alpha, 255u);
  EXPECT_GT(theatre.View(1000 + 3250).Alpha, 0u);
  EXPECT_LT(theatre.View(1000 + 3250).Alpha, 255u);
  EXPECT_EQ(theatre.View(1000 + 3500).Alpha, 0u);
  theatre.Answer(ShellCommand::TheatrePlayPause, 1000, std::nullopt);
  EXPECT_EQ(theatre.View(1000 + 60000).Alpha, 255u);
  EXPECT_EQ(TheatreTime(3000), "0:50");
  EXPECT_EQ(TheatreTime(108000), "30:00");
}
}  // namespace

namespace {
// The game's cues: heard while it plays at 2x and below, never over a seek, a step or faster
// watching, so a jump leaves nothing queued to burst out after it.
TEST(TheatreControls, OnlyFramesPlayedAtTwiceTheSpeedOrBelowAreHeard) {
  SdlImageLoader images;
  HeadlessHost real({}, kSeed);
  real.ImageDecoder = &images;
  PixelSink screen(real.Glyphs());
  Theatre theatre(real, FightScript(3000), kSeed, screen);
  EventLog heard;
  theatre.Engine().HearThrough(&heard);
  theatre.SeekTo(1000, 0);
  EXPECT_TRUE(heard.told.empty()) << "a seek was heard";
  const auto heardOver = [&](int beats) {
    heard.told.clear();
    for (int beat = 0; beat < beats; ++beat) theatre.Beat(0);
    return heard.told.size();
  };
  EXPECT_GT(heardOver(60), 0u) << "1x";
  theatre.Answer(ShellCommand::TheatreFaster, 0, std::nullopt);
  EXPECT_GT(heardOver(30), 0u) << "2x";
  theatre.Answer(ShellCommand::TheatreFaster, 0, std::nullopt);
  EXPECT_EQ(heardOver(30), 0u) << "4x";
  for (int i = 0; i < 4; ++i) theatre.Answer(ShellCommand::TheatreSlower, 0, std::nullopt);
  EXPECT_GT(heardOver(240), 0u) << "1/4x";
  heard.told.clear();
  theatre.Answer(ShellCommand::TheatrePlayPause, 0, std::nullopt);
  for (int i = 0; i < 60; ++i) theatre.Answer(ShellCommand::TheatreStepOn, 0, std::nullopt);
  theatre.Answer(ShellCommand::TheatreOn, 0, std::nullopt);
  EXPECT_TRUE(heard.told.empty()) << "a step or a skip was heard";
  EXPECT_EQ(heardOver(30), 0u) << "paused";
}
}  // namespace
