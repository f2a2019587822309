// The shell's keys: which press asks for which command, and that the game's keys ask for none.
#include "hosts/sdl/shell_keys.h"

#include <gtest/gtest.h>

namespace {
// Two tables drive the shell's two key mappings. CommandForKey takes a key code with its modifiers
// and repeat flag, while MenuCommandForKey takes only a scan code. Both answer with an optional
// command, empty when the key asks for nothing.
struct KeyCase {
  SDL_Keycode Key;
  // SDL's KMOD bits, which may be combined, so a lock key's bit can arrive beside Alt's or alone.
  uint16_t Modifiers;
  // True for the presses the system generates while a key stays down.
  bool Repeat;
  std::optional<ShellCommand> Expected;
};

TEST(ShellKeys, EachKeyAsksForItsCommand) {
  // Enter has two meanings, told apart by Alt: with either Alt key it toggles fullscreen, without
  // one it plays again. Testing for no modifiers at all would lose Enter while a lock is on.
  const KeyCase cases[] = {
      {SDLK_p, KMOD_NONE, false, ShellCommand::Pause},
      {SDLK_PAUSE, KMOD_NONE, false, ShellCommand::Pause},
      {SDLK_F11, KMOD_NONE, false, ShellCommand::ToggleFullscreen},
      {SDLK_RETURN, KMOD_LALT, false, ShellCommand::ToggleFullscreen},
      {SDLK_RETURN, KMOD_RALT, false, ShellCommand::ToggleFullscreen},
      {SDLK_KP_ENTER, KMOD_LALT, false, ShellCommand::ToggleFullscreen},
      {SDLK_RETURN, KMOD_NONE, false, ShellCommand::PlayAgain},
      {SDLK_KP_ENTER, KMOD_NONE, false, ShellCommand::PlayAgain},
      // Caps or Num Lock on does not change what Enter means.
      {SDLK_RETURN, KMOD_NUM | KMOD_CAPS, false, ShellCommand::PlayAgain},
      {SDLK_m, KMOD_NONE, false, ShellCommand::Mute},
      {SDLK_s, KMOD_NONE, false, ShellCommand::SubmitRun},
      {SDLK_s, KMOD_NONE, true, std::nullopt},
      {SDLK_PLUS, KMOD_LSHIFT, false, ShellCommand::VolumeUp},
      {SDLK_EQUALS, KMOD_NONE, false, ShellCommand::VolumeUp},
      {SDLK_KP_PLUS, KMOD_NONE, false, ShellCommand::VolumeUp},
      {SDLK_MINUS, KMOD_NONE, false, ShellCommand::VolumeDown},
      {SDLK_KP_MINUS, KMOD_NONE, false, ShellCommand::VolumeDown},
      // Holding a key: the volume keeps moving, nothing else flips back and forth.
      {SDLK_EQUALS, KMOD_NONE, true, ShellCommand::VolumeUp},
      {SDLK_MINUS, KMOD_NONE, true, ShellCommand::VolumeDown},
      {SDLK_p, KMOD_NONE, true, std::nullopt},
      {SDLK_F11, KMOD_NONE, true, std::nullopt},
      {SDLK_RETURN, KMOD_LALT, true, std::nullopt},
      {SDLK_RETURN, KMOD_NONE, true, std::nullopt},
      // The game's key and keys nobody uses.
      {SDLK_ESCAPE, KMOD_NONE, false, std::nullopt},
      {SDLK_SPACE, KMOD_NONE, false, std::nullopt},
      {SDLK_q, KMOD_NONE, false, std::nullopt},
      {SDLK_F10, KMOD_NONE, false, std::nullopt},
      {SDLK_F1, KMOD_NONE, false, ShellCommand::Help},
      {SDLK_F12, KMOD_NONE, false, ShellCommand::Screenshot},
      {SDLK_PRINTSCREEN, KMOD_NONE, false, ShellCommand::Screenshot},
      {SDLK_F12, KMOD_NONE, true, std::nullopt},  // held: one screenshot
  };
  for (const KeyCase& c : cases) {
    // An empty optional equals only another empty one, so a nullopt row fails if the key gives any
    // command.
    EXPECT_EQ(CommandForKey(c.Key, c.Modifiers, c.Repeat), c.Expected)
        << SDL_GetKeyName(c.Key) << " modifiers " << c.Modifiers << " repeat " << c.Repeat;
  }
}
// Scan codes name a key's place on the keyboard, so W, A, S and D keep their shape on other
// layouts. S submits a run in the table above but moves down here, and Enter plays again there but
// chooses here, so one press must go through only one of the two mappings.
TEST(ShellKeys, WhileTheShellWaitsTheSteeringAndFireKeysWorkTheMenu) {
  const std::pair<SDL_Scancode, std::optional<ShellCommand>> cases[] = {
      {SDL_SCANCODE_UP, ShellCommand::MenuUp},
      {SDL_SCANCODE_W, ShellCommand::MenuUp},
      {SDL_SCANCODE_DOWN, ShellCommand::MenuDown},
      {SDL_SCANCODE_S, ShellCommand::MenuDown},
      {SDL_SCANCODE_LEFT, ShellCommand::MenuLeft},
      {SDL_SCANCODE_A, ShellCommand::MenuLeft},
      {SDL_SCANCODE_RIGHT, ShellCommand::MenuRight},
      {SDL_SCANCODE_D, ShellCommand::MenuRight},
      {SDL_SCANCODE_RETURN, ShellCommand::MenuChoose},
      {SDL_SCANCODE_SPACE, ShellCommand::MenuChoose},
      {SDL_SCANCODE_Z, ShellCommand::MenuChoose},
      {SDL_SCANCODE_P, std::nullopt},
      {SDL_SCANCODE_ESCAPE, std::nullopt},
  };
  for (const auto& [key, expected] : cases) {
    EXPECT_EQ(MenuCommandForKey(key), expected) << SDL_GetScancodeName(key);
  }
}
}  // namespace
