// ShellWindow: what the shell around the game asks of the window besides the game's own host
// seam: the command keys, the window mode, the pointer, and a still picture shown while no frame
// runs (pause). SdlHost and WebHost are one; tests make their own.
#pragma once

#include <cstdint>
#include <optional>

#include "services/shell_command.h"

// A place on the 800 x 600 picture, in its pixels.
struct PointerSpot {
  int X = 0;
  int Y = 0;
  bool operator==(const PointerSpot&) const = default;
};

class ShellWindow {
 public:
  virtual ~ShellWindow() = default;

  // From now on the shell answers the window leaving the front (ShellCommand::WindowAway, given
  // again at each frame start while it is away) with a pause, instead of the frame start
  // waiting with nothing shown.
  virtual void ShellPausesWhenAway() {}
  // Where the free pointer is over the picture; nothing over the bars or outside the window.
  virtual std::optional<PointerSpot> PointerInPicture() const { return std::nullopt; }
  // How far the player's mouse moves the game's pointer: the motion is scaled by speed before it
  // enters the frame's input record, the fractions carried to the next frame.
  virtual void SetMouseSpeed(float /*speed*/) {}

  // The oldest command the player gave that the shell has not taken yet, oldest first; none
  // when there is none. Reading the events only records them (ShellCommandQueue).
  virtual std::optional<ShellCommand> TakeCommand() = 0;

  // Full screen on the desktop, or a resizable window; switching keeps the game running.
  virtual void SetFullscreen(bool fullscreen) = 0;
  virtual bool Fullscreen() const = 0;

  // Held: the pointer belongs to the game (relative motion, hidden), as in play. Released: the
  // player's own pointer, free to leave the window. The host still lets it go on its own while
  // the window is away from the front.
  virtual void HoldPointer(bool held) = 0;

  // Waits, using no processor time, until the next event has been handled (a command key is
  // recorded for TakeCommand; while waiting Escape is ShellCommand::Quit, and the steering keys,
  // the pad's d-pad and A, and the free pointer work the menu: ShellCommand::MenuUp ...). True
  // when the window needs its picture shown again (uncovered, resized, mode switched). Closing
  // the window throws EndProgram (StopCause::WindowClosed). A window whose loop cannot wait (the
  // page, which hands every animation frame back to the browser) comes back at once with what
  // has happened since the last call, if anything.
  virtual bool WaitForEvent() = 0;

  // Shows a picture of width x height pixels 0xAARRGGBB at once, without holding to the frame
  // rate: the still picture of a pause.
  virtual void ShowStill(const uint32_t* pixels, int width, int height) = 0;
};
