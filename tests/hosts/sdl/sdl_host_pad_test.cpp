// The gamepad as the game has it, through the SDL host on SDL's dummy video driver (no display
// needed): a virtual pad plugged in after the first frame steers the frame's record at the
// promised speed, fires, and its A and Start are recorded for the shell; what the shell adds to
// the next record joins them there.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <vector>

#include "hosts/sdl/sdl_host.h"

namespace {

TEST(SdlHostWithAPad, AVirtualPadSteersFiresAndTellsTheShellItsButtons) {
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  // The dummy driver's window never has the keyboard's focus, and SDL keeps a pad's input from
  // a window without it (as the game wants: it waits while it is not in front).
  SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
  {
    SdlHost host;
    host.OpenWindow();
    // The pad's subsystem comes up with the first frame shown, as the game asks.
    host.AfterFirstFrame([&host] {
      host.StartPad();
      return true;
    });
    const std::vector<uint32_t> picture(800 * 600, 0xFF000000u);
    host.Present(picture.data(), 800, 600);

    SDL_VirtualJoystickDesc desc{};
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    desc.naxes = SDL_CONTROLLER_AXIS_MAX;
    desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    const int index = SDL_JoystickAttachVirtualEx(&desc);
    ASSERT_GE(index, 0) << SDL_GetError();
    SDL_Joystick* stick = SDL_JoystickOpen(index);
    ASSERT_NE(stick, nullptr) << SDL_GetError();
    EXPECT_EQ(host.ReadFrameInput(), FrameInput{});  // plugged in, at rest

    SDL_JoystickSetVirtualAxis(stick, SDL_CONTROLLER_AXIS_LEFTX, -32768);
    int dx = 0;
    for (int frame = 0; frame < 60; ++frame) dx += host.ReadFrameInput().dx;
    EXPECT_NEAR(dx, -800, 1);
    SDL_JoystickSetVirtualAxis(stick, SDL_CONTROLLER_AXIS_LEFTX, 0);

    SDL_JoystickSetVirtualButton(stick, SDL_CONTROLLER_BUTTON_A, 1);
    EXPECT_TRUE(host.ReadFrameInput().b0);
    SDL_JoystickSetVirtualButton(stick, SDL_CONTROLLER_BUTTON_A, 0);
    EXPECT_FALSE(host.ReadFrameInput().b0);

    EXPECT_EQ(host.TakeCommand(), ShellCommand::PadFire);  // A, for the title's start
    EXPECT_EQ(host.TakeCommand(), std::nullopt);

    SDL_JoystickSetVirtualButton(stick, SDL_CONTROLLER_BUTTON_START, 1);
    host.DoEvents();
    EXPECT_EQ(host.TakeCommand(), ShellCommand::PadStart);

    // What the shell adds goes into the next record beside the pad's, and only that one.
    SDL_JoystickSetVirtualAxis(stick, SDL_CONTROLLER_AXIS_LEFTX, 32767);
    host.AddToNextInput({5, -3, false});
    host.AddToNextInput({5, -3, true});
    const FrameInput added = host.ReadFrameInput();
    EXPECT_NEAR(added.dx, 10 + 800 / 60, 1);
    EXPECT_EQ(added.dy, -6);
    EXPECT_TRUE(added.b0);
    SDL_JoystickSetVirtualAxis(stick, SDL_CONTROLLER_AXIS_LEFTX, 0);
    const FrameInput after = host.ReadFrameInput();
    EXPECT_EQ(after.dy, 0);
    EXPECT_FALSE(after.b0);
    SDL_JoystickClose(stick);
    SDL_JoystickDetachVirtual(index);
  }
  unsetenv("SDL_VIDEODRIVER");
  SDL_ResetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS);
}

}  // namespace
