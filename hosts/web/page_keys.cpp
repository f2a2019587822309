// The page's command keys.
#include "hosts/web/page_keys.h"

namespace {
// Turns the browser's key strings into commands by plain comparison, with no state between calls.
// CommandForPageKey and TheatreCommandForPageKey test the keys that may repeat first, then drop
// repeats, then test the rest, so a line's place decides how a held key behaves.
// MenuCommandForPageKey and PlayKeyForCode share most of their codes, so the caller has to choose
// between them. This table is only text and drives none of the lookups: a key changed there must
// be changed here by hand.
const ControlLine kPageControls[] = {
    {"Mouse, arrow keys, W A S D", "steer the ship; move the cursor on the title"},
    {"Left button, Space, Z", "fire (firing costs experience); choose START or QUIT"},
    {"Click on the picture", "the game takes the pointer; Escape gives it back"},
    {"Touch: drag, hold", "steer as the mouse does; a finger down fires"},
    {"Two-finger tap", "pause"},
    {"Escape", "quit, on the title and in the game"},
    {"P, Pause", "pause: the menu of sound, screen and mouse"},
    {"F1", "these controls, in the game as in the pause"},
    {"F, Alt+Enter", "full screen or the tab"},
    {"F12, Print Screen", "download a screenshot"},
    {"M; + and -", "mute and unmute; volume up and down"},
    {"Enter; R", "start; after a defeat, play again; R: its last moments"},
    {"Watching: Space, [ and ]", "pause and play; slower and faster (1/4x to 16x)"},
    {"Watching: , and .", "a frame back and on; Left and Right: ten seconds"},
    {"Watching: Home, End, 1-9", "the start, the end, the start of wave N"},
    {"Watching: T, the timeline", "take over from the frame shown; click or drag seeks"},
    {"Gamepad stick, d-pad", "steer; A or right trigger fires, A starts on the title"},
    {"Gamepad Start, Back", "pause, or start on the title; quit, from the pause"},
};
}  // namespace

// The span views a static array, so it stays valid as long as the program runs, and its length
// follows the table.
std::span<const ControlLine> PageControls() {
  return kPageControls;
}

std::optional<ShellCommand> CommandForPageKey(std::string_view key, bool alt, bool repeat) {
  // On a US keyboard = and _ share their keys with + and -, so the volume answers with or without
  // Shift.
  if (key == "+" || key == "=") return ShellCommand::VolumeUp;
  if (key == "-" || key == "_") return ShellCommand::VolumeDown;
  if (repeat) return std::nullopt;
  // KeyboardEvent.key changes with Shift and Caps Lock, so letters are tested in both cases.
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
  // Speed, steps, skips and jumps to either end are answered above and so repeat; a repeated Space
  // would flip between pause and play.
  if (repeat) return std::nullopt;
  if (key == " ") return ShellCommand::TheatrePlayPause;
  if (key == "t" || key == "T") return ShellCommand::TheatreTakeOver;
  // The length is tested first, so an empty string is never indexed and a longer name that starts
  // with a digit does not match.
  if (key.size() == 1 && key[0] >= '1' && key[0] <= '9') {
    // Needs the commands for waves 1 to 9 to stay consecutive and in order in ShellCommand: "3"
    // adds 2 to TheatreWave1.
    return static_cast<ShellCommand>(static_cast<int>(ShellCommand::TheatreWave1) + (key[0] - '1'));
  }
  // "0" lies below the range above and stands for the tenth wave, so it has its own test.
  if (key == "0") return ShellCommand::TheatreWave10;
  return std::nullopt;
}

// Codes name the key's place and ignore Shift and layout, so one spelling for each key is enough.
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

// A key that plays nothing gives PlayKey::None rather than an empty optional; Enter is among them,
// though it chooses in the menu.
PlayKey PlayKeyForCode(std::string_view code) {
  if (code == "ArrowLeft" || code == "KeyA") return PlayKey::Left;
  if (code == "ArrowRight" || code == "KeyD") return PlayKey::Right;
  if (code == "ArrowUp" || code == "KeyW") return PlayKey::Up;
  if (code == "ArrowDown" || code == "KeyS") return PlayKey::Down;
  if (code == "Space" || code == "KeyZ") return PlayKey::Fire;
  return PlayKey::None;
}
