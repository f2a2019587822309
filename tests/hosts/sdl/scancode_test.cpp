// The keyboard map from SDL scan codes to DirectInput scan codes, and the keyboard state built
// from it.
#include <SDL_keyboard.h>
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "hosts/sdl/scancodes.h"

namespace {
// Fixed pairs and a sweep over SDL's whole scan code range check DirectInputKey, the lookup for
// one key. MapKeyboardState is then checked on whole arrays: SDL's state, one byte a key, becomes
// 256 bytes indexed by DirectInput code. Code 0 stands for a key with no counterpart, in the
// lookup and in the array alike.
struct KeyCase {
  SDL_Scancode Sdl;
  int DirectInput;
};

TEST(ScancodeTest, StandardKeysHaveTheirDirectInputCodes) {
  // The right-hand Ctrl and Alt are their left-hand codes plus 128: 29 gives 157 and 56 gives 184.
  const KeyCase cases[] = {
      {SDL_SCANCODE_ESCAPE, 1},  {SDL_SCANCODE_1, 2},       {SDL_SCANCODE_0, 11},
      {SDL_SCANCODE_Q, 16},      {SDL_SCANCODE_P, 25},      {SDL_SCANCODE_A, 30},
      {SDL_SCANCODE_L, 38},      {SDL_SCANCODE_Z, 44},      {SDL_SCANCODE_M, 50},
      {SDL_SCANCODE_RETURN, 28}, {SDL_SCANCODE_SPACE, 57},  {SDL_SCANCODE_UP, 200},
      {SDL_SCANCODE_LEFT, 203},  {SDL_SCANCODE_RIGHT, 205}, {SDL_SCANCODE_DOWN, 208},
      {SDL_SCANCODE_F1, 59},     {SDL_SCANCODE_F10, 68},    {SDL_SCANCODE_LSHIFT, 42},
      {SDL_SCANCODE_RSHIFT, 54}, {SDL_SCANCODE_LCTRL, 29},  {SDL_SCANCODE_RCTRL, 157},
      {SDL_SCANCODE_LALT, 56},   {SDL_SCANCODE_RALT, 184},
  };
  for (const KeyCase& c : cases) {
    EXPECT_EQ(DirectInputKey(c.Sdl), c.DirectInput) << SDL_GetScancodeName(c.Sdl);
  }
}

TEST(ScancodeTest, UnknownKeysMapToNothing) {
  EXPECT_EQ(DirectInputKey(SDL_SCANCODE_UNKNOWN), 0);
  EXPECT_EQ(DirectInputKey(SDL_SCANCODE_AC_BACK), 0);
  EXPECT_EQ(DirectInputKey(SDL_SCANCODE_AUDIOPLAY), 0);
  // One past the last scan code, so the lookup has to check its range.
  EXPECT_EQ(DirectInputKey(static_cast<SDL_Scancode>(SDL_NUM_SCANCODES)), 0);
}

TEST(ScancodeTest, NoTwoKeysShareACode) {
  std::set<int> seen;
  for (int i = 0; i < SDL_NUM_SCANCODES; ++i) {
    const int code = DirectInputKey(static_cast<SDL_Scancode>(i));
    // Many keys have no counterpart and share 0, so only real codes must be unique.
    if (code == 0) continue;
    EXPECT_TRUE(seen.insert(code).second)
        << "code " << code << " again for " << SDL_GetScancodeName(static_cast<SDL_Scancode>(i));
  }
}

TEST(ScancodeTest, KeyboardStateMarksDownKeysOnly) {
  std::vector<uint8_t> sdl(SDL_NUM_SCANCODES, 0);
  sdl[SDL_SCANCODE_ESCAPE] = 1;
  sdl[SDL_SCANCODE_RCTRL] = 1;
  sdl[SDL_SCANCODE_AUDIOPLAY] = 1;  // unknown: must not show up as key 0
  uint8_t keys[256];
  std::fill(std::begin(keys), std::end(keys), uint8_t{0x55});  // stale values are cleared
  MapKeyboardState(sdl.data(), static_cast<int>(sdl.size()), keys);
  for (int k = 0; k < 256; ++k) {
    // Escape is 1 and right Ctrl is 157; a key that is down reads 0x80, not SDL's 1.
    const int expected = (k == 1 || k == 157) ? 0x80 : 0;
    EXPECT_EQ(keys[k], expected) << "key " << k;
  }
}

TEST(ScancodeTest, AShortStateReadsOnlyWhatItHas) {
  // Escape is the last entry here, so reading on to SDL_NUM_SCANCODES would run past the vector.
  std::vector<uint8_t> sdl(SDL_SCANCODE_ESCAPE + 1, 0);
  sdl[SDL_SCANCODE_ESCAPE] = 1;
  uint8_t keys[256] = {};
  MapKeyboardState(sdl.data(), static_cast<int>(sdl.size()), keys);
  EXPECT_EQ(keys[1], 0x80);
}
}  // namespace
