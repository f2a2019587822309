// The frame cycle: the frames-per-second count, mouse events and the keyboard snapshot.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "harness/stop_cause.h"
#include "hosts/headless/headless_host.h"
#include "platform/errors.h"
#include "services/dx8.h"
#include "services/inputs.h"

namespace {

struct Rig {
  explicit Rig(std::vector<FrameInput> script = std::vector<FrameInput>(10))
      : host(std::move(script)), dx8(host, inputs) {
    dx8.InitDX8();
  }
  void Frame() {
    dx8.BeginFrame(0);
    dx8.EndFrame();
  }
  HeadlessHost host;
  Inputs inputs;
  DX8 dx8;
};

TEST(FrameCounter, FirstFramePublishesOne) {
  Rig rig;
  rig.Frame();
  EXPECT_EQ(rig.dx8.FPS, 1);
  EXPECT_EQ(rig.dx8.FrameCount, 0);
}

TEST(FrameCounter, PublishesOnlyWhenMoreThanASecondHasPassed) {
  struct Case {
    uint32_t last, now;
    bool publishes;
  };
  const Case cases[] = {
      {5000, 6000, false},
      {5000, 6001, true},
      {0xFFFFFF00u, 0x000002E8u, false},  // across the wrap: 1000 ms later
      {0xFFFFFF00u, 0x000002E9u, true},   // across the wrap: 1001 ms later
      {0x7FFFFF00u, 0x800002E9u, true},   // across the signed limit
  };
  for (const Case& c : cases) {
    Rig rig;
    uint32_t now = c.now;
    rig.host.Clock = [&now] { return now; };
    rig.dx8.LastFPSTick = c.last;
    rig.dx8.FrameCount = 41;
    rig.dx8.FPS = 7;
    rig.Frame();
    if (c.publishes) {
      EXPECT_EQ(rig.dx8.FPS, 42) << c.now;
      EXPECT_EQ(rig.dx8.FrameCount, 0) << c.now;
      EXPECT_EQ(rig.dx8.LastFPSTick, c.now) << c.now;
    } else {
      EXPECT_EQ(rig.dx8.FPS, 7) << c.now;
      EXPECT_EQ(rig.dx8.FrameCount, 42) << c.now;
      EXPECT_EQ(rig.dx8.LastFPSTick, c.last) << c.now;
    }
  }
}

TEST(FrameCounter, SixtyFramesOfTheFixedClockPublishSixty) {
  Rig rig(std::vector<FrameInput>(200));
  for (int i = 0; i < 62; ++i) rig.Frame();
  // Frame 1 publishes at tick 100016; frame 62 reads 101033, the first more than 1000 later.
  EXPECT_EQ(rig.dx8.FPS, 61);
}

TEST(Mouse, EventsSumWithoutLimitAndTheLastButtonEventWins) {
  Inputs in;
  in.ApplyMouseEvent({MouseCode::X, 300});
  in.ApplyMouseEvent({MouseCode::X, 250});
  in.ApplyMouseEvent({MouseCode::Y, -5000});
  in.ApplyMouseEvent({MouseCode::Button0, 0x80});
  in.ApplyMouseEvent({MouseCode::Button0, 0});
  in.ApplyMouseEvent({MouseCode::Button1, 0x80});
  in.ApplyMouseEvent({MouseCode::Wheel, 120});
  in.ApplyMouseEvent({MouseCode::Button2, 0x80});
  EXPECT_EQ(in.MouseX, 550);
  EXPECT_EQ(in.MouseY, -5000);
  EXPECT_FALSE(in.MouseButtons[0]);  // pressed and released in the same frame: up
  EXPECT_TRUE(in.MouseButtons[1]);
}

TEST(Mouse, SumsAreFormedInDoubleAndStoredAsFloat) {
  Inputs in;
  in.MouseX = 16777216.0f;  // 2^24: adding 1 in float would be lost either way
  in.ApplyMouseEvent({MouseCode::X, 3});
  EXPECT_EQ(in.MouseX, 16777220.0f);  // 2^24 + 3 rounds to the even neighbour 2^24 + 4
}

TEST(Mouse, ScriptedMotionAndButtonsArriveAtTheStartOfTheirFrame) {
  std::vector<FrameInput> script(3);
  script[1] = {10, -20, true, false, false};
  script[2] = {0, 0, false, false, false};
  Rig rig(script);
  rig.Frame();
  EXPECT_EQ(rig.inputs.MouseX, 0);
  rig.dx8.BeginFrame(0);
  EXPECT_EQ(rig.inputs.MouseX, 10);
  EXPECT_EQ(rig.inputs.MouseY, -20);
  EXPECT_TRUE(rig.inputs.MouseButtons[0]);
  rig.dx8.EndFrame();
  rig.Frame();
  EXPECT_EQ(rig.inputs.MouseX, 10);  // no motion: unchanged
  EXPECT_FALSE(rig.inputs.MouseButtons[0]);
}

TEST(Mouse, ARecordsButtonsArriveAsChangesSoAButtonTheGameSetKeepsItsValue) {
  std::vector<FrameInput> script(3);
  script[1].b1 = true;
  script[2].b1 = true;
  Rig rig(script);
  rig.inputs.MouseButtons[0] = true;  // set from outside; no record changes the primary button
  rig.Frame();
  rig.Frame();
  EXPECT_TRUE(rig.inputs.MouseButtons[0]);
  EXPECT_TRUE(rig.inputs.MouseButtons[1]);  // pressed in the second record
  rig.inputs.MouseButtons[1] = false;
  rig.Frame();  // the third record holds it down still: no change, nothing applied
  EXPECT_FALSE(rig.inputs.MouseButtons[1]);
  EXPECT_TRUE(rig.inputs.MouseButtons[0]);
}

TEST(Keyboard, EscapeIsReadAtTheEndOfItsFrame) {
  std::vector<FrameInput> script(2);
  script[0].esc = true;
  Rig rig(script);
  rig.dx8.BeginFrame(0);
  EXPECT_FALSE(rig.inputs.KeyDown(Key::Escape));  // nothing is down during the first frame
  rig.dx8.EndFrame();
  EXPECT_TRUE(rig.inputs.KeyDown(Key::Escape));
  rig.Frame();
  EXPECT_FALSE(rig.inputs.KeyDown(Key::Escape));
}

TEST(Keyboard, KeysOutsideTheTableAreARunTimeError) {
  Inputs in;
  EXPECT_FALSE(in.KeyDown(255));
  EXPECT_THROW(in.KeyDown(256), RuntimeError);
  EXPECT_THROW(in.KeyDown(-1), RuntimeError);
}

TEST(HeadlessHost, EndsWhenTheScriptRunsOut) {
  Rig rig(std::vector<FrameInput>(1));
  rig.Frame();
  EXPECT_EQ(StopOf([&] { rig.dx8.BeginFrame(0); }), StopCause::InputEnded);
}

}  // namespace
