// Maps key presses to the shell's commands.
#include "hosts/sdl/shell_keys.h"

std::optional<ShellCommand> CommandForKey(SDL_Keycode key, uint16_t modifiers, bool repeat) {
  std::optional<ShellCommand> command;
  switch (key) {
    case SDLK_p:
    case SDLK_PAUSE:
      command = ShellCommand::Pause;
      break;
    case SDLK_F11:
      command = ShellCommand::ToggleFullscreen;
      break;
    case SDLK_RETURN:
    case SDLK_RETURN2:
    case SDLK_KP_ENTER:
      command = (modifiers & KMOD_ALT) ? ShellCommand::ToggleFullscreen : ShellCommand::PlayAgain;
      break;
    case SDLK_m:
      command = ShellCommand::Mute;
      break;
    case SDLK_PLUS:
    case SDLK_EQUALS:
    case SDLK_KP_PLUS:
      return ShellCommand::VolumeUp;
    case SDLK_MINUS:
    case SDLK_KP_MINUS:
      return ShellCommand::VolumeDown;
    default:
      break;
  }
  if (repeat) return std::nullopt;
  return command;
}
