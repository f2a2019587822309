// The page's command keys.
#include "hosts/web/page_keys.h"

std::optional<ShellCommand> CommandForPageKey(std::string_view key, bool alt, bool repeat) {
  if (key == "+" || key == "=") return ShellCommand::VolumeUp;
  if (key == "-" || key == "_") return ShellCommand::VolumeDown;
  if (repeat) return std::nullopt;
  if (key == "p" || key == "P" || key == "Pause") return ShellCommand::Pause;
  // Alt+Enter and F are the page's own (page.js): the browser grants full screen only inside the
  // key's own event, and the shell answers commands at the next frame's start.
  if (key == "Enter") return alt ? std::nullopt : std::optional(ShellCommand::PlayAgain);
  if (key == "m" || key == "M") return ShellCommand::Mute;
  return std::nullopt;
}
