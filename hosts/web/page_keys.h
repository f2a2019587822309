// The keys of the shell's commands on the page, by the browser's KeyboardEvent.key: P and Pause
// pause, F and Alt+Enter switch full screen (the browser keeps F11 for its own), Enter plays
// again, M mutes, + and - set the volume. Escape is the game's and is none of them. Plain C++.
#pragma once

#include <optional>
#include <string_view>

#include "services/shell_command.h"

// The command of one key press; nothing for every other key. A held key's repeats count only for
// the volume.
std::optional<ShellCommand> CommandForPageKey(std::string_view key, bool alt, bool repeat);
