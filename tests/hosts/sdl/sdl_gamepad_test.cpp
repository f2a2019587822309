// The gamepad on SDL's virtual joystick, a pad that exists only in software but goes through the
// same game controller path as a real one: plugged in it steers at the promised speed, the dead
// zone holds the ship, the south button and the right trigger fire, Start and A are told to the
// shell (Start pauses, or starts the game on the title; A starts it there too), Back asks to
// quit, and pulled out it stops steering.
#include "hosts/sdl/sdl_gamepad.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <vector>

#include "hosts/sdl/sdl_events.h"

namespace {

class VirtualPad : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(Pad_.Start()) << SDL_GetError();
    SDL_VirtualJoystickDesc desc{};
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    // A pad laid out as SDL's game controller: its buttons and axes in SDL's own order, so SDL
    // gives it a mapping itself.
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    desc.naxes = SDL_CONTROLLER_AXIS_MAX;
    desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    desc.name = "Starvolley test pad";
    Index_ = SDL_JoystickAttachVirtualEx(&desc);
    ASSERT_GE(Index_, 0) << SDL_GetError();
    ASSERT_TRUE(SDL_IsGameController(Index_));
    Stick_ = SDL_JoystickOpen(Index_);
    ASSERT_NE(Stick_, nullptr) << SDL_GetError();
    Frame();
    ASSERT_TRUE(Pad_.Connected());
  }
  void TearDown() override {
    if (Stick_) SDL_JoystickClose(Stick_);
    if (Index_ >= 0 && Pad_.Connected()) SDL_JoystickDetachVirtual(Index_);
  }

  // One frame: the events since the last, handed to the pad, then its share of the record.
  FrameInput Frame(FrameInput input = {}) {
    SDL_PumpEvents();
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
      if (const auto command = Pad_.Handle(event, false, Watching_)) Commands_.push_back(*command);
    }
    Pad_.AddTo(input);
    return input;
  }
  // The motion summed over frames with the stick held at (x, y).
  std::pair<int, int> Hold(Sint16 x, Sint16 y, int frames) {
    SDL_JoystickSetVirtualAxis(Stick_, SDL_CONTROLLER_AXIS_LEFTX, x);
    SDL_JoystickSetVirtualAxis(Stick_, SDL_CONTROLLER_AXIS_LEFTY, y);
    int dx = 0, dy = 0;
    for (int i = 0; i < frames; ++i) {
      const FrameInput in = Frame();
      dx += in.dx;
      dy += in.dy;
    }
    return {dx, dy};
  }
  void SetButton(SDL_GameControllerButton button, bool down) {
    SDL_JoystickSetVirtualButton(Stick_, button, down ? 1 : 0);
  }

  SdlGamepad Pad_;
  int Index_ = -1;
  SDL_Joystick* Stick_ = nullptr;
  std::vector<ShellCommand> Commands_;
  bool Watching_ = false;  // a recording is watched: the replay theatre's buttons
};

TEST_F(VirtualPad, FullDeflectionCrossesTheFieldInASecond) {
  const auto [right, none] = Hold(32767, 0, 60);
  EXPECT_NEAR(right, 800, 1);
  EXPECT_EQ(none, 0);
  const auto [across, up] = Hold(0, -32768, 60);
  EXPECT_EQ(across, 0);
  EXPECT_NEAR(up, -800, 1);
}

TEST_F(VirtualPad, TheDeadZoneHoldsTheShip) {
  // A tenth of the stick's travel, as a worn stick rests: nothing moves in ten seconds.
  EXPECT_EQ(Hold(3276, -3276, 600), std::pair(0, 0));
}

TEST_F(VirtualPad, TheDpadSteersAndTheMouseAddsToIt) {
  SetButton(SDL_CONTROLLER_BUTTON_DPAD_LEFT, true);
  int dx = 0;
  for (int i = 0; i < 60; ++i) dx += Frame(FrameInput{.dx = 2}).dx;
  EXPECT_NEAR(dx, 2 * 60 - 800, 1);
}

TEST_F(VirtualPad, TheSouthButtonAndTheRightTriggerFire) {
  EXPECT_FALSE(Frame().b0);
  SetButton(SDL_CONTROLLER_BUTTON_A, true);
  EXPECT_TRUE(Frame().b0);
  EXPECT_TRUE(Frame().b0);  // held
  SetButton(SDL_CONTROLLER_BUTTON_A, false);
  EXPECT_FALSE(Frame().b0);
  EXPECT_TRUE(Frame(FrameInput{.b0 = true}).b0);  // the mouse button still fires

  // A tap between two frames still fires for one frame.
  SetButton(SDL_CONTROLLER_BUTTON_A, true);
  SDL_PumpEvents();
  SetButton(SDL_CONTROLLER_BUTTON_A, false);
  EXPECT_TRUE(Frame().b0);
  EXPECT_FALSE(Frame().b0);

  // The virtual pad's trigger travels the joystick's whole range, from -32768 at rest; the
  // game controller reads that as 0..32767.
  SDL_JoystickSetVirtualAxis(Stick_, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, -26000);
  EXPECT_FALSE(Frame().b0);  // a finger resting lightly on the trigger
  SDL_JoystickSetVirtualAxis(Stick_, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 30000);
  EXPECT_TRUE(Frame().b0);
  // Each press of A is told to the shell too (it starts the game on the title); the trigger
  // only fires.
  EXPECT_EQ(Commands_, (std::vector{ShellCommand::PadFire, ShellCommand::PadFire}));
}

TEST_F(VirtualPad, WhileARecordingIsWatchedTheButtonsWorkTheTheatre) {
  Watching_ = true;
  const std::pair<SDL_GameControllerButton, ShellCommand> buttons[] = {
      {SDL_CONTROLLER_BUTTON_A, ShellCommand::TheatrePlayPause},
      {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, ShellCommand::TheatreSlower},
      {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, ShellCommand::TheatreFaster},
      {SDL_CONTROLLER_BUTTON_DPAD_LEFT, ShellCommand::TheatreStepBack},
      {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, ShellCommand::TheatreStepOn},
      {SDL_CONTROLLER_BUTTON_Y, ShellCommand::TheatreTakeOver},
      {SDL_CONTROLLER_BUTTON_START, ShellCommand::PadStart},
  };
  for (const auto& [button, command] : buttons) {
    Commands_.clear();
    SetButton(button, true);
    Frame();
    SetButton(button, false);
    Frame();
    EXPECT_EQ(Commands_, std::vector<ShellCommand>{command}) << static_cast<int>(button);
  }
}

TEST_F(VirtualPad, StartIsToldAsThePadsStartAndBackAsksToQuit) {
  SetButton(SDL_CONTROLLER_BUTTON_START, true);
  Frame();
  SetButton(SDL_CONTROLLER_BUTTON_START, false);
  Frame();
  EXPECT_EQ(Commands_, std::vector{ShellCommand::PadStart});
  SetButton(SDL_CONTROLLER_BUTTON_BACK, true);
  Frame();
  EXPECT_EQ(Commands_, (std::vector{ShellCommand::PadStart, ShellCommand::Quit}));
  EXPECT_FALSE(Frame().b0);
}

TEST_F(VirtualPad, APadPulledOutStopsSteering) {
  SDL_JoystickSetVirtualAxis(Stick_, SDL_CONTROLLER_AXIS_LEFTX, 32767);
  SetButton(SDL_CONTROLLER_BUTTON_A, true);
  EXPECT_TRUE(Frame().b0);
  SDL_JoystickClose(Stick_);
  Stick_ = nullptr;
  ASSERT_EQ(SDL_JoystickDetachVirtual(Index_), 0) << SDL_GetError();
  const FrameInput after = Frame();
  EXPECT_FALSE(Pad_.Connected());
  EXPECT_EQ(after, FrameInput{});
}

// Through the window's event pump, as the game has it: Start is recorded for the shell, and the
// pad's motion and fire join the mouse's in the frame's record.
TEST_F(VirtualPad, ThroughTheEventPumpStartPausesAndThePadJoinsTheMouse) {
  SdlEvents events;
  events.AttachPad(Pad_);
  SetButton(SDL_CONTROLLER_BUTTON_START, true);
  events.Pump();
  EXPECT_EQ(events.TakeCommand(), ShellCommand::PadStart);
  EXPECT_EQ(events.TakeCommand(), std::nullopt);

  SDL_JoystickSetVirtualAxis(Stick_, SDL_CONTROLLER_AXIS_LEFTX, 32767);
  SetButton(SDL_CONTROLLER_BUTTON_A, true);
  events.Pump();
  FrameInput in = events.TakeFrameInput();
  Pad_.AddTo(in);
  EXPECT_GE(in.dx, 13);
  EXPECT_LE(in.dx, 14);
  EXPECT_TRUE(in.b0);
}

}  // namespace
