// The menu's lines and what each command does to them.
#include "shell/pause_menu.h"

namespace {
// Only the volumes and the mouse speed heed up. The two toggles flip either way, so left and right
// do the same on them.
MenuAction Change(MenuLine line, bool up) {
  switch (line) {
    case MenuLine::Volume:
      return up ? MenuAction::VolumeUp : MenuAction::VolumeDown;
    case MenuLine::Music:
      return MenuAction::ToggleMusic;
    case MenuLine::MusicVolume:
      return up ? MenuAction::MusicVolumeUp : MenuAction::MusicVolumeDown;
    case MenuLine::Fullscreen:
      return MenuAction::ToggleFullscreen;
    case MenuLine::MouseSpeed:
      return up ? MenuAction::MouseFaster : MenuAction::MouseSlower;
    // Left and right do nothing on these lines; they're answered only through Choose.
    case MenuLine::Resume:
    case MenuLine::Quit:
      break;
  }
  return MenuAction::None;
}

MenuAction Choose(MenuLine line) {
  if (line == MenuLine::Resume) return MenuAction::Resume;
  if (line == MenuLine::Quit) return MenuAction::Quit;
  // Picking an adjustable line counts as a step up, and picking a toggle flips it.
  return Change(line, true);
}

MenuLine Step(MenuLine line, int by) {
  // Adding kMenuLines keeps the sum from going negative, since % keeps the sign of its left
  // operand. With 7 lines, a step up from 0 gives 6 % 7, the last line.
  const int next = (static_cast<int>(line) + by + kMenuLines) % kMenuLines;
  return static_cast<MenuLine>(next);
}

const char* OnOff(bool on) {
  return on ? "on" : "off";
}
}  // namespace

// Changes nothing but the selection; the returned action is left to the caller to carry out.
MenuAction PauseMenu::Answer(ShellCommand command, std::optional<PointerSpot> pointer) {
  switch (command) {
    case ShellCommand::MenuUp:
      Selected_ = Step(Selected_, -1);
      return MenuAction::None;
    case ShellCommand::MenuDown:
      Selected_ = Step(Selected_, +1);
      return MenuAction::None;
    case ShellCommand::MenuLeft:
      return Change(Selected_, false);
    case ShellCommand::MenuRight:
      return Change(Selected_, true);
    case ShellCommand::MenuChoose:
      return Choose(Selected_);
    case ShellCommand::MenuPoint:
    case ShellCommand::MenuClick: {
      const std::optional<MenuLine> line = pointer ? LineAt(*pointer) : std::nullopt;
      // Without a pointer, or with one off the menu, the selection stays where the keys left it.
      if (!line) return MenuAction::None;
      Selected_ = *line;
      if (command == ShellCommand::MenuPoint) return MenuAction::None;
      // The middle column itself counts as the right half, which raises the value.
      const bool leftHalf = pointer->X < (menu_place::kMenuLeft + menu_place::kMenuRight) / 2;
      if (*line == MenuLine::Volume || *line == MenuLine::MusicVolume ||
          *line == MenuLine::MouseSpeed)
        return Change(*line, !leftHalf);
      return Choose(*line);
    }
    default:
      return MenuAction::None;
  }
}

std::string PauseMenu::Text(MenuLine line, const MenuValues& values) {
  switch (line) {
    case MenuLine::Resume:
      return "Resume";
    case MenuLine::Volume:
      // The number stays visible while muted.
      return "Sound volume " + std::to_string(values.Volume) + (values.Muted ? " (muted)" : "");
    case MenuLine::Music:
      return std::string("Music ") + OnOff(values.Music);
    case MenuLine::MusicVolume:
      return "Music volume " + std::to_string(values.MusicVolume);
    case MenuLine::Fullscreen:
      return std::string("Full screen ") + OnOff(values.Fullscreen);
    case MenuLine::MouseSpeed:
      return "Mouse speed " + std::to_string(values.MouseSpeed) + "%";
    case MenuLine::Quit:
      return "Quit";
  }
  return "";
}

std::optional<MenuLine> PauseMenu::LineAt(PointerSpot spot) {
  using namespace menu_place;
  if (spot.X < kMenuLeft || spot.X >= kMenuRight || spot.Y < kMenuTop) return std::nullopt;
  const int line = (spot.Y - kMenuTop) / kMenuLineHeight;
  if (line >= kMenuLines) return std::nullopt;
  return static_cast<MenuLine>(line);
}
