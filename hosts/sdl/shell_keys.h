// The keys of the shell's commands: P and Pause pause, F11 and Alt+Enter switch the window mode,
// Enter plays again, M mutes, + and - set the volume, F1 shows the controls, F12 and Print
// Screen save a screenshot. Escape is the game's and is none of them. While the shell waits
// (the pause menu) the steering and fire keys work the menu instead.
#pragma once

#include <SDL.h>

#include <optional>

#include "services/shell_command.h"

// The command of one key press, by the key's meaning in the player's layout (so P is P on any
// keyboard); nothing for every other key. A held key's repeats count only for the volume.
std::optional<ShellCommand> CommandForKey(SDL_Keycode key, uint16_t modifiers, bool repeat);
// The menu's command of a key pressed while the shell waits, by where the key is (as the
// keyboard's steering): arrows and W A S D move, Enter, Space and Z choose.
std::optional<ShellCommand> MenuCommandForKey(SDL_Scancode key);
