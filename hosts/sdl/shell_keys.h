// The keys of the shell's commands: P and Pause pause, F11 and Alt+Enter switch the window mode,
// Enter plays again, R watches the last moments of a defeat, M mutes, + and - set the volume, F1
// shows the controls, F12 and Print Screen save a screenshot. Escape is the game's and is none of
// them. While the shell waits (the pause menu) the steering and fire keys work the menu instead.
#pragma once

#include <SDL.h>

#include <optional>

#include "services/shell_command.h"

// The command of one key press, by the key's meaning in the player's layout (so P is P on any
// keyboard); nothing for every other key. A held key's repeats count only for the volume.
std::optional<ShellCommand> CommandForKey(SDL_Keycode key, uint16_t modifiers, bool repeat);
// The replay theatre's command of a key pressed while a recording is watched: Space pauses and
// plays, [ and ] change the speed, , and . step a frame, Left and Right skip ten seconds, Home
// and End go to the start and the end, 1 to 9 and 0 to the start of wave 1 to 10, T takes over.
// A held key repeats its command, except Space and T.
std::optional<ShellCommand> TheatreCommandForKey(SDL_Keycode key, bool repeat);
// The menu's command of a key pressed while the shell waits, by where the key is (as the
// keyboard's steering): arrows and W A S D move, Enter, Space and Z choose.
std::optional<ShellCommand> MenuCommandForKey(SDL_Scancode key);
