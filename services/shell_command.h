// What the player asks of the program around the game, apart from playing it: the keys the
// shell answers (pause, window mode, play again, sound), read by the host from its events and
// handed to the shell. The game's own keys (Escape, and the keys that steer and fire) are not
// among them.
#pragma once

#include <array>
#include <cstddef>
#include <optional>

enum class ShellCommand {
  Pause,
  ToggleFullscreen,
  PlayAgain,
  Mute,
  VolumeUp,
  VolumeDown,
  Quit,
  Help,        // every control, over the still picture
  Screenshot,  // the picture shown, saved as a PNG
  WindowAway,  // the window left the front or was minimised: the game pauses
  ToggleMusic,
  SubmitRun,  // on the defeat screen: send the lost game to the score board
  // While the shell waits (the pause menu, the help): moving through the menu, changing the
  // chosen line's value, choosing it; the free pointer moved over the picture, and clicked
  // (ShellWindow::PointerInPicture says where).
  MenuUp,
  MenuDown,
  MenuLeft,
  MenuRight,
  MenuChoose,
  MenuPoint,
  MenuClick,
};

// The commands given since the shell last took them, oldest first. An event pump only records
// a command here; the shell takes them all at one place (a frame's start, each wait of a pause)
// and answers them there, so nothing the shell does (a file saved, the window's mode switched)
// runs inside the pump. It holds far more than a frame brings; a command beyond that is let go.
class ShellCommandQueue {
 public:
  static constexpr size_t kCapacity = 16;

  void Push(ShellCommand command) {
    if (Count_ == kCapacity) return;
    Commands_[(First_ + Count_) % kCapacity] = command;
    ++Count_;
  }
  // The oldest command, taken out of the queue; none when it is empty.
  std::optional<ShellCommand> Take() {
    if (Count_ == 0) return std::nullopt;
    const ShellCommand command = Commands_[First_];
    First_ = (First_ + 1) % kCapacity;
    --Count_;
    return command;
  }

 private:
  std::array<ShellCommand, kCapacity> Commands_{};
  size_t First_ = 0;
  size_t Count_ = 0;
};
