// The keyboard's steering and fire as they reach the frame's record.
#include "hosts/sdl/key_steering.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <initializer_list>

namespace {
struct Keyboard {
  std::array<uint8_t, SDL_NUM_SCANCODES> State{};
  void Hold(std::initializer_list<SDL_Scancode> keys, bool down = true) {
    for (SDL_Scancode key : keys) State[key] = down ? 1 : 0;
  }
};

FrameInput Frame(KeySteering& keys, Keyboard& board, FrameInput input = {}) {
  keys.AddTo(input, board.State.data(), static_cast<int>(board.State.size()));
  return input;
}

TEST(KeySteering, EachKeySteersItsWayAtTheFullSpeedWithFractionsCarried) {
  struct Case {
    SDL_Scancode Key;
    int Dx, Dy;
  };
  const Case cases[] = {
      {SDL_SCANCODE_LEFT, -1, 0}, {SDL_SCANCODE_A, -1, 0},  {SDL_SCANCODE_RIGHT, 1, 0},
      {SDL_SCANCODE_D, 1, 0},     {SDL_SCANCODE_UP, 0, -1}, {SDL_SCANCODE_W, 0, -1},
      {SDL_SCANCODE_DOWN, 0, 1},  {SDL_SCANCODE_S, 0, 1},
  };
  for (const Case& c : cases) {
    KeySteering keys;
    Keyboard board;
    board.Hold({c.Key});
    // 60 frames held: the 800-unit field (within the last unit's fraction still carried),
    // whole units each frame.
    int dx = 0;
    int dy = 0;
    for (int frame = 0; frame < 60; ++frame) {
      const FrameInput input = Frame(keys, board);
      EXPECT_LE(std::abs(input.dx) + std::abs(input.dy), 14) << c.Key;
      dx += input.dx;
      dy += input.dy;
    }
    EXPECT_NEAR(dx, 800 * c.Dx, 1) << c.Key;
    EXPECT_NEAR(dy, 800 * c.Dy, 1) << c.Key;
    EXPECT_FALSE(Frame(keys, board).b0);
  }
}

TEST(KeySteering, AddsToTheMouseAndStopsDeadWhenLetGo) {
  KeySteering keys;
  Keyboard board;
  board.Hold({SDL_SCANCODE_RIGHT, SDL_SCANCODE_D});  // both of a side: no faster
  EXPECT_EQ(Frame(keys, board, {100, -5, false, false, false}).dx, 113);
  board.Hold({SDL_SCANCODE_RIGHT, SDL_SCANCODE_D}, false);
  // The fraction left from the first frame is dropped, never crept on.
  EXPECT_EQ(Frame(keys, board), FrameInput{});
  board.Hold({SDL_SCANCODE_LEFT, SDL_SCANCODE_RIGHT});  // opposite keys cancel
  EXPECT_EQ(Frame(keys, board), FrameInput{});
}

TEST(KeySteering, SpaceAndZFireWhileHeldAndATapFiresOnce) {
  for (SDL_Scancode fire : {SDL_SCANCODE_SPACE, SDL_SCANCODE_Z}) {
    KeySteering keys;
    Keyboard board;
    board.Hold({fire});
    EXPECT_TRUE(Frame(keys, board).b0);
    EXPECT_TRUE(Frame(keys, board).b0);
    board.Hold({fire}, false);
    EXPECT_FALSE(Frame(keys, board).b0);
    // Down and up again between two records.
    keys.KeyPressed(fire);
    EXPECT_TRUE(Frame(keys, board).b0);
    EXPECT_FALSE(Frame(keys, board).b0);
  }
  KeySteering keys;
  Keyboard board;
  keys.KeyPressed(SDL_SCANCODE_X);  // not a fire key
  EXPECT_FALSE(Frame(keys, board).b0);
}

TEST(KeySteering, AShortKeyboardStateReadsAsNothingHeld) {
  KeySteering keys;
  Keyboard board;
  board.Hold({SDL_SCANCODE_RIGHT, SDL_SCANCODE_SPACE});
  FrameInput input;
  keys.AddTo(input, board.State.data(), 4);  // shorter than any key asked for
  EXPECT_EQ(input, FrameInput{});
}
}  // namespace
