// The page's command keys.
#include "hosts/web/page_keys.h"

std::optional<ShellCommand> CommandForPageKey(std::string_view key, bool alt, bool repeat) {
  if (key == "+" || key == "=") return ShellCommand::VolumeUp;
  if (key == "-" || key == "_") return ShellCommand::VolumeDown;
  if (repeat) return std::nullopt;
  if (key == "p" || key == "P" || key == "Pause") return ShellCommand::Pause;
  if (key == "Enter") return alt ? ShellCommand::ToggleFullscreen : ShellCommand::PlayAgain;
  if ((key == "f" || key == "F") && !alt) return ShellCommand::ToggleFullscreen;
  if (key == "m" || key == "M") return ShellCommand::Mute;
  return std::nullopt;
}
