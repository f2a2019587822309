// The keys of the shell's commands: P and Pause pause, F11 and Alt+Enter switch the window mode,
// Enter plays again, M mutes, + and - set the volume. Escape is the game's and is none of them.
#pragma once

#include <SDL.h>

#include <optional>

#include "services/shell_command.h"

// The command of one key press, by the key's meaning in the player's layout (so P is P on any
// keyboard); nothing for every other key. A held key's repeats count only for the volume.
std::optional<ShellCommand> CommandForKey(SDL_Keycode key, uint16_t modifiers, bool repeat);
