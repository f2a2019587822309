// ShellWindow: what the shell around the game asks of the window besides the game's own host
// seam: the command keys, the window mode, the pointer, and a still picture shown while no frame
// runs (pause). SdlHost and WebHost are one; tests make their own.
#pragma once

#include <cstdint>
#include <optional>
#include <span>

#include "services/control_line.h"
#include "services/shell_command.h"

// A place on the 800 x 600 picture, in its pixels.
struct PointerSpot {
  int X = 0;
  int Y = 0;
  bool operator==(const PointerSpot&) const = default;
};

// The inside of a window out of full screen, in screen pixels.
struct WindowSize {
  int Width = 0;
  int Height = 0;
  bool operator==(const WindowSize&) const = default;
};

// Input the shell adds to the game's next frame, as if the player had given it: motion, and the
// primary button pressed for that frame's record.
struct AddedInput {
  int32_t Dx = 0;
  int32_t Dy = 0;
  bool Press = false;
  bool operator==(const AddedInput&) const = default;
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
  // Adds to the input record of the game's next frame, below everything that records or replays
  // it, so a recording holds what the game saw: how the shell's keys work the title (Enter
  // moves the cursor onto START and presses it) and how the free pointer leads the title's
  // cursor. Additions before one frame are summed, a press kept.
  virtual void AddToNextInput(AddedInput /*added*/) {}
  // While the pointer is released and no still waits, its clicks over the window are the game's
  // buttons too (the title in a window, worked by the free pointer). Off at first.
  virtual void FreePointerClicks(bool /*clicks*/) {}
  // Whether the title, out of full screen, leaves the pointer free and lets it lead the game's
  // cursor (AddToNextInput, FreePointerClicks). The page has its own way before its lock.
  virtual bool FreeTitlePointer() const { return false; }

  // The oldest command the player gave that the shell has not taken yet, oldest first; none
  // when there is none. Reading the events only records them (ShellCommandQueue).
  virtual std::optional<ShellCommand> TakeCommand() = 0;

  // Full screen on the desktop, or a resizable window; switching keeps the game running.
  virtual void SetFullscreen(bool fullscreen) = 0;
  virtual bool Fullscreen() const = 0;
  // Before the window opens: the size the player left the window at last time, which it opens
  // at out of full screen where that still fits the desktop.
  virtual void SetWindowedSize(WindowSize /*size*/) {}
  // The size the player has given the window out of full screen in this run, to keep for the
  // next; nothing while it has the size the window was given.
  virtual std::optional<WindowSize> WindowedSize() { return std::nullopt; }

  // A recording is watched in the replay theatre: its keys (Space, [ and ], the arrows, ...)
  // and the free pointer over the timeline are the theatre's commands, not the game's steering.
  virtual void SetWatching(bool /*watching*/) {}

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

  // The controls the help lists, where this window's machine has its own keys (the page's);
  // empty: the desktop's. The lines live as long as the window.
  virtual std::span<const ControlLine> Controls() const { return {}; }

  // Shows a picture of width x height pixels 0xAARRGGBB at once, without holding to the frame
  // rate: the still picture of a pause.
  virtual void ShowStill(const uint32_t* pixels, int width, int height) = 0;
};
