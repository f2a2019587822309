// The page's command keys, by the browser's KeyboardEvent.key.
#include "hosts/web/page_keys.h"

#include <gtest/gtest.h>

#include <optional>
#include <string_view>

namespace {
// One key press and the command it must give. An Expected of nullopt means the lookup claims no
// command for that press.
struct KeyCase {
  std::string_view Key;
  bool Alt;
  // True stands for the presses a browser sends again while a key is held down. Each row sets it
  // apart from Alt, so the two can be checked independently.
  bool Repeat;
  std::optional<ShellCommand> Expected;
};

// Pause and mute must ignore a repeat, since a held key would otherwise act over and over, while
// the volume keys must accept one. Letters are checked in both cases because the key's text
// changes with Shift and Caps Lock.
TEST(PageKeys, EachKeyGivesItsCommand) {
  const KeyCase cases[] = {
      {"p", false, false, ShellCommand::Pause},
      {"P", false, false, ShellCommand::Pause},
      {"Pause", false, false, ShellCommand::Pause},
      {"p", false, true, std::nullopt},  // a held P pauses once
      {"Enter", false, false, ShellCommand::PlayAgain},
      {"Enter", true, false, std::nullopt},  // Alt+Enter is the page's full screen
      {"f", false, false, std::nullopt},     // so is F
      {"m", false, false, ShellCommand::Mute},
      {"r", false, false, ShellCommand::WatchLastMoments},
      {"M", false, true, std::nullopt},
      {"+", false, false, ShellCommand::VolumeUp},
      {"=", false, true, ShellCommand::VolumeUp},  // the volume steps on while held
      {"-", false, true, ShellCommand::VolumeDown},
      {"Escape", false, false, std::nullopt},  // the game's
      {"F11", false, false, std::nullopt},     // the browser's
      {"F1", false, false, ShellCommand::Help},
      {"F12", false, false, ShellCommand::Screenshot},
      {"q", false, false, std::nullopt},
  };
  for (const KeyCase& c : cases) {
    // The rows share this one line, so a failure prints the key, Alt and repeat to show which row
    // broke.
    EXPECT_EQ(CommandForPageKey(c.Key, c.Alt, c.Repeat), c.Expected)
        << c.Key << (c.Alt ? " with Alt" : "") << (c.Repeat ? " repeated" : "");
  }
}
// The theatre has a lookup of its own: "+" gives nothing here though it turns the volume up in the
// table above. Stepping on and going faster accept a repeat, but play/pause and taking over act
// once per press. The digits follow the keyboard row, so "0" comes after "9" and means wave 10.
TEST(PageKeys, WhileARecordingIsWatchedTheTheatresKeysWorkIt) {
  const struct {
    std::string_view Key;
    bool Repeat;
    std::optional<ShellCommand> Expected;
  } cases[] = {
      {" ", false, ShellCommand::TheatrePlayPause},
      {" ", true, std::nullopt},
      {"[", false, ShellCommand::TheatreSlower},
      {"]", true, ShellCommand::TheatreFaster},
      {".", true, ShellCommand::TheatreStepOn},
      {",", false, ShellCommand::TheatreStepBack},
      {"ArrowLeft", false, ShellCommand::TheatreBack},
      {"ArrowRight", false, ShellCommand::TheatreOn},
      {"Home", false, ShellCommand::TheatreHome},
      {"End", false, ShellCommand::TheatreEnd},
      {"1", false, ShellCommand::TheatreWave1},
      {"9", false, ShellCommand::TheatreWave9},
      {"0", false, ShellCommand::TheatreWave10},
      {"T", false, ShellCommand::TheatreTakeOver},
      {"t", true, std::nullopt},
      {"+", false, std::nullopt},
      {"Escape", false, std::nullopt},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(TheatreCommandForPageKey(c.Key, c.Repeat), c.Expected)
        << c.Key << (c.Repeat ? " repeated" : "");
  }
}

// These names are KeyboardEvent.code values, which name a place on the keyboard and not the letter
// printed there. W and S therefore stay above one another in use on any layout, whereas the
// command keys above go by the text typed.
TEST(PageKeys, TheMenuKeysGoByTheKeysPlace) {
  EXPECT_EQ(MenuCommandForPageKey("ArrowUp"), ShellCommand::MenuUp);
  EXPECT_EQ(MenuCommandForPageKey("KeyW"), ShellCommand::MenuUp);
  EXPECT_EQ(MenuCommandForPageKey("KeyS"), ShellCommand::MenuDown);
  EXPECT_EQ(MenuCommandForPageKey("ArrowLeft"), ShellCommand::MenuLeft);
  EXPECT_EQ(MenuCommandForPageKey("KeyD"), ShellCommand::MenuRight);
  EXPECT_EQ(MenuCommandForPageKey("Space"), ShellCommand::MenuChoose);
  EXPECT_EQ(MenuCommandForPageKey("NumpadEnter"), ShellCommand::MenuChoose);
  // P is a command by its text in CommandForPageKey; by its place it must mean nothing to the
  // menu.
  EXPECT_EQ(MenuCommandForPageKey("KeyP"), std::nullopt);
}
// Several codes are also menu keys: ArrowUp gives both MenuUp and Up, and Space both MenuChoose
// and Fire. The lookups take no game state, so they cannot tell which meaning applies. An unbound
// code gives PlayKey::None here, not an empty optional.
TEST(PageKeys, TheKeysThatPlayGoByTheKeysPlace) {
  EXPECT_EQ(PlayKeyForCode("ArrowLeft"), PlayKey::Left);
  EXPECT_EQ(PlayKeyForCode("KeyA"), PlayKey::Left);
  EXPECT_EQ(PlayKeyForCode("KeyD"), PlayKey::Right);
  EXPECT_EQ(PlayKeyForCode("ArrowUp"), PlayKey::Up);
  EXPECT_EQ(PlayKeyForCode("KeyS"), PlayKey::Down);
  EXPECT_EQ(PlayKeyForCode("Space"), PlayKey::Fire);
  EXPECT_EQ(PlayKeyForCode("KeyZ"), PlayKey::Fire);
  EXPECT_EQ(PlayKeyForCode("KeyP"), PlayKey::None);
}
}  // namespace
