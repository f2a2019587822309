// PauseMenu: the pause as a small menu, worked with the keys, the pad and the pointer. Its lines
// are Resume, Sound volume, Music, Music volume, Full screen, Mouse speed and Quit; up and down
// move between them (round the ends), left and right change the chosen line's value, choosing a
// line resumes, quits or changes it (a value one step up, a switch over), and the pointer chooses
// the line it is over (a click on the left half of a value lowers it). The menu only says what the
// player asked for; the shell does it, so each change takes effect at once and is saved.
#pragma once

#include <optional>
#include <string>

#include "services/shell_command.h"
#include "services/shell_window.h"

enum class MenuLine { Resume, Volume, Music, MusicVolume, Fullscreen, MouseSpeed, Quit };
inline constexpr int kMenuLines = 7;

enum class MenuAction {
  None,
  Resume,
  Quit,
  VolumeUp,
  VolumeDown,
  ToggleMusic,
  MusicVolumeUp,
  MusicVolumeDown,
  ToggleFullscreen,
  MouseFaster,
  MouseSlower,
};

// What the lines show.
struct MenuValues {
  int Volume = 80;
  bool Muted = false;  // by the setting, or for this run
  bool Music = true;
  bool Fullscreen = true;
  int MouseSpeed = 100;  // per cent
  int MusicVolume = 100;
};

// Where the menu's lines stand on the 800 x 600 picture: line i's box is [kMenuLeft, kMenuRight)
// across and [kMenuTop + i * kMenuLineHeight, + kMenuLineHeight) down.
namespace menu_place {
inline constexpr int kMenuTop = 200;
inline constexpr int kMenuLineHeight = 44;
inline constexpr int kMenuLeft = 230;
inline constexpr int kMenuRight = 570;
}  // namespace menu_place

class PauseMenu {
 public:
  // A new pause starts on Resume.
  void Open() { Selected_ = MenuLine::Resume; }
  MenuLine Selected() const { return Selected_; }

  // One of the menu's commands (MenuUp ... MenuClick); pointer is where the pointer is, for
  // MenuPoint and MenuClick. Other commands are none of the menu's.
  MenuAction Answer(ShellCommand command, std::optional<PointerSpot> pointer);

  // The line's text: "Sound volume 80", "Music on", ...
  static std::string Text(MenuLine line, const MenuValues& values);
  // The line under a place on the picture.
  static std::optional<MenuLine> LineAt(PointerSpot spot);

 private:
  MenuLine Selected_ = MenuLine::Resume;
};
