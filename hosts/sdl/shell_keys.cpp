// Maps key presses to the shell's commands.
#include "hosts/sdl/shell_keys.h"

// Looks up one key press in one of two switches that keep no state between calls. CommandForKey
// gathers its answer in a variable so that a single check at the end can drop a held key's
// repeats, while MenuCommandForKey returns straight from its cases and has no repeat flag, so it
// answers a repeat like a first press.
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
    case SDLK_F1:
      command = ShellCommand::Help;
      break;
    case SDLK_F12:
    case SDLK_PRINTSCREEN:
      command = ShellCommand::Screenshot;
      break;
    case SDLK_RETURN:
    case SDLK_RETURN2:
    case SDLK_KP_ENTER:
      // KMOD_ALT covers both Alt keys, so either one counts; Enter with only Shift held still
      // gives PlayAgain.
      command = (modifiers & KMOD_ALT) ? ShellCommand::ToggleFullscreen : ShellCommand::PlayAgain;
      break;
    case SDLK_m:
      command = ShellCommand::Mute;
      break;
    case SDLK_s:
      command = ShellCommand::SubmitRun;
      break;
    case SDLK_PLUS:
    case SDLK_EQUALS:
    case SDLK_KP_PLUS:
      // Returning here skips the repeat check below, which lets a held key go on changing the
      // volume.
      return ShellCommand::VolumeUp;
    case SDLK_MINUS:
    case SDLK_KP_MINUS:
      return ShellCommand::VolumeDown;
    default:
      break;
  }
  // Without this a held F11 would switch the window mode again at every repeat.
  if (repeat) return std::nullopt;
  return command;
}

std::optional<ShellCommand> MenuCommandForKey(SDL_Scancode key) {
  switch (key) {
    case SDL_SCANCODE_UP:
    case SDL_SCANCODE_W:
      return ShellCommand::MenuUp;
    case SDL_SCANCODE_DOWN:
    case SDL_SCANCODE_S:
      return ShellCommand::MenuDown;
    case SDL_SCANCODE_LEFT:
    case SDL_SCANCODE_A:
      return ShellCommand::MenuLeft;
    case SDL_SCANCODE_RIGHT:
    case SDL_SCANCODE_D:
      return ShellCommand::MenuRight;
    case SDL_SCANCODE_RETURN:
    case SDL_SCANCODE_RETURN2:
    case SDL_SCANCODE_KP_ENTER:
    case SDL_SCANCODE_SPACE:
    case SDL_SCANCODE_Z:
      return ShellCommand::MenuChoose;
    default:
      return std::nullopt;
  }
}
