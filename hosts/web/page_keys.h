// The keys of the shell's commands on the page, by the browser's KeyboardEvent.key: P and Pause
// pause, F1 the help, F12 and Print Screen a screenshot, Enter plays again, R watches the last
// moments of a defeat, M mutes, + and - set
// the volume. Escape is the game's and is none of them; F and Alt+Enter (full screen, as the
// browser keeps F11 for its own) are the page's. Plain C++.
#pragma once

#include <optional>
#include <span>
#include <string_view>

#include "services/control_line.h"
#include "services/shell_command.h"

// The page's controls as its help lists them: the keys, and what they do.
std::span<const ControlLine> PageControls();

// The command of one key press; nothing for every other key. A held key's repeats count only for
// the volume.
std::optional<ShellCommand> CommandForPageKey(std::string_view key, bool alt, bool repeat);

// While a recording is watched (the replay theatre), by KeyboardEvent.key: Space pauses and
// plays, [ and ] change the speed, , and . step a frame, the left and right arrows skip ten
// seconds, Home and End go to the start and the end, 1 to 9 and 0 to the start of wave 1 to 10,
// T takes over. A held key repeats its command, except Space, T and the digits.
std::optional<ShellCommand> TheatreCommandForPageKey(std::string_view key, bool repeat);

// While the shell waits (the pause menu, the help), the menu's keys by KeyboardEvent.code, the
// key's place: the arrows and W A S D move, Enter, Space and Z choose.
std::optional<ShellCommand> MenuCommandForPageKey(std::string_view code);

// The keys that play with no mouse, by KeyboardEvent.code as the desktop reads them by place:
// the arrows and W A S D steer as the gamepad's d-pad does, Space and Z fire.
enum class PlayKey { None, Left, Right, Up, Down, Fire };
PlayKey PlayKeyForCode(std::string_view code);
