// The pause menu's lines: moving through them, changing and choosing, and the pointer over them.
#include "shell/pause_menu.h"

#include <gtest/gtest.h>

namespace {
using C = ShellCommand;

TEST(PauseMenu, KeysMoveRoundTheEndsChangeValuesAndChoose) {
  PauseMenu menu;
  menu.Open();
  EXPECT_EQ(menu.Answer(C::MenuLeft, std::nullopt), MenuAction::None);  // Resume has no value
  EXPECT_EQ(menu.Answer(C::MenuUp, std::nullopt), MenuAction::None);
  EXPECT_EQ(menu.Selected(), MenuLine::Quit);  // round the top
  EXPECT_EQ(menu.Answer(C::MenuChoose, std::nullopt), MenuAction::Quit);
  EXPECT_EQ(menu.Answer(C::MenuDown, std::nullopt), MenuAction::None);
  EXPECT_EQ(menu.Selected(), MenuLine::Resume);  // round the foot
  EXPECT_EQ(menu.Answer(C::MenuChoose, std::nullopt), MenuAction::Resume);
  struct Case {
    MenuLine Line;
    MenuAction Left, Right, Choose;
  };
  // The rows stand in the menu's own order, because the loop steps down one line before each
  // check. Choosing a line that has a value does the same as Right on it.
  const Case cases[] = {
      {MenuLine::Volume, MenuAction::VolumeDown, MenuAction::VolumeUp, MenuAction::VolumeUp},
      {MenuLine::Music, MenuAction::ToggleMusic, MenuAction::ToggleMusic, MenuAction::ToggleMusic},
      {MenuLine::MusicVolume, MenuAction::MusicVolumeDown, MenuAction::MusicVolumeUp,
       MenuAction::MusicVolumeUp},
      {MenuLine::Fullscreen, MenuAction::ToggleFullscreen, MenuAction::ToggleFullscreen,
       MenuAction::ToggleFullscreen},
      {MenuLine::MouseSpeed, MenuAction::MouseSlower, MenuAction::MouseFaster,
       MenuAction::MouseFaster},
  };
  // The steps above left the menu on Resume, so the first MenuDown lands on Volume. Changing or
  // choosing a value must not move the selection, or the next row's line would not match.
  for (const Case& c : cases) {
    menu.Answer(C::MenuDown, std::nullopt);
    ASSERT_EQ(menu.Selected(), c.Line);
    EXPECT_EQ(menu.Answer(C::MenuLeft, std::nullopt), c.Left);
    EXPECT_EQ(menu.Answer(C::MenuRight, std::nullopt), c.Right);
    EXPECT_EQ(menu.Answer(C::MenuChoose, std::nullopt), c.Choose);
  }
  // The loop ended on MouseSpeed, so only Open can have brought the selection back to Resume.
  menu.Open();
  EXPECT_EQ(menu.Selected(), MenuLine::Resume);  // each pause starts on Resume
}

TEST(PauseMenu, ThePointerChoosesTheLineUnderItAndAClickOnAValuesLeftHalfLowersIt) {
  using namespace menu_place;
  const auto at = [](int line, int x) {
    return PointerSpot{x, kMenuTop + line * kMenuLineHeight + kMenuLineHeight / 2};
  };
  PauseMenu menu;
  EXPECT_EQ(menu.Answer(C::MenuPoint, at(4, 400)), MenuAction::None);
  EXPECT_EQ(menu.Selected(), MenuLine::Fullscreen);
  // Fullscreen is still selected here, so the click has to act on the line under it and not on the
  // earlier choice.
  EXPECT_EQ(menu.Answer(C::MenuClick, at(1, kMenuLeft + 2)), MenuAction::VolumeDown);
  EXPECT_EQ(menu.Answer(C::MenuClick, at(1, kMenuRight - 2)), MenuAction::VolumeUp);
  EXPECT_EQ(menu.Answer(C::MenuClick, at(3, kMenuLeft + 2)), MenuAction::MusicVolumeDown);
  // This leaves Quit selected, which the loop below relies on: a click that acted on the selection
  // instead of the spot would return Quit there.
  EXPECT_EQ(menu.Answer(C::MenuClick, at(6, 400)), MenuAction::Quit);
  // Off the lines (beside them, below the last, over the bars): nothing, the choice kept.
  for (const std::optional<PointerSpot> off :
       {std::optional<PointerSpot>{at(2, kMenuLeft - 1)}, std::optional<PointerSpot>{at(7, 400)},
        std::optional<PointerSpot>{PointerSpot{400, kMenuTop - 1}}, std::optional<PointerSpot>{}}) {
    EXPECT_EQ(menu.Answer(C::MenuClick, off), MenuAction::None);
    EXPECT_EQ(menu.Selected(), MenuLine::Quit);
  }
}

TEST(PauseMenu, LinesSayTheirValues) {
  // The values are given by position, and the music's volume (40) comes last, after the mouse
  // speed (125). A muted sound still shows its number.
  const MenuValues values{70, true, false, true, 125, 40};
  EXPECT_EQ(PauseMenu::Text(MenuLine::Volume, values), "Sound volume 70 (muted)");
  EXPECT_EQ(PauseMenu::Text(MenuLine::Music, values), "Music off");
  EXPECT_EQ(PauseMenu::Text(MenuLine::MusicVolume, values), "Music volume 40");
  EXPECT_EQ(PauseMenu::Text(MenuLine::Fullscreen, values), "Full screen on");
  EXPECT_EQ(PauseMenu::Text(MenuLine::MouseSpeed, values), "Mouse speed 125%");
}
}  // namespace
