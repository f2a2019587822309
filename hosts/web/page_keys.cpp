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
  if (key == "r" || key == "R") return ShellCommand::WatchLastMoments;
  if (key == "F1") return ShellCommand::Help;
  if (key == "F12" || key == "PrintScreen") return ShellCommand::Screenshot;
  return std::nullopt;
}

std::optional<ShellCommand> TheatreCommandForPageKey(std::string_view key, bool repeat) {
  if (key == "[") return ShellCommand::TheatreSlower;
  if (key == "]") return ShellCommand::TheatreFaster;
  if (key == ".") return ShellCommand::TheatreStepOn;
  if (key == ",") return ShellCommand::TheatreStepBack;
  if (key == "ArrowLeft") return ShellCommand::TheatreBack;
  if (key == "ArrowRight") return ShellCommand::TheatreOn;
  if (key == "Home") return ShellCommand::TheatreHome;
  if (key == "End") return ShellCommand::TheatreEnd;
  if (repeat) return std::nullopt;
  if (key == " ") return ShellCommand::TheatrePlayPause;
  if (key == "t" || key == "T") return ShellCommand::TheatreTakeOver;
  if (key.size() == 1 && key[0] >= '1' && key[0] <= '9') {
    return static_cast<ShellCommand>(static_cast<int>(ShellCommand::TheatreWave1) + (key[0] - '1'));
  }
  if (key == "0") return ShellCommand::TheatreWave10;
  return std::nullopt;
}

std::optional<ShellCommand> MenuCommandForPageKey(std::string_view code) {
  if (code == "ArrowUp" || code == "KeyW") return ShellCommand::MenuUp;
  if (code == "ArrowDown" || code == "KeyS") return ShellCommand::MenuDown;
  if (code == "ArrowLeft" || code == "KeyA") return ShellCommand::MenuLeft;
  if (code == "ArrowRight" || code == "KeyD") return ShellCommand::MenuRight;
  if (code == "Enter" || code == "NumpadEnter" || code == "Space" || code == "KeyZ") {
    return ShellCommand::MenuChoose;
  }
  return std::nullopt;
}

PlayKey PlayKeyForCode(std::string_view code) {
  if (code == "ArrowLeft" || code == "KeyA") return PlayKey::Left;
  if (code == "ArrowRight" || code == "KeyD") return PlayKey::Right;
  if (code == "ArrowUp" || code == "KeyW") return PlayKey::Up;
  if (code == "ArrowDown" || code == "KeyS") return PlayKey::Down;
  if (code == "Space" || code == "KeyZ") return PlayKey::Fire;
  return PlayKey::None;
}
