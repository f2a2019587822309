// SdlEvents: the window's event pump, the only one. Mouse motion, buttons and Escape fold into
// the next frame's input record, and so do the keys that steer and fire (key_steering.h); closing
// the window ends the program; a resize or an exposure is told to the presenter; while the window
// is away from the front or minimised, no frame begins and the mouse is let go.
#pragma once

#include <SDL.h>

#include <array>
#include <optional>

#include "hosts/input/absolute_pointer.h"
#include "hosts/input/frame_input_fold.h"
#include "hosts/sdl/key_steering.h"
#include "hosts/sdl/sdl_gamepad.h"
#include "services/frame_input.h"
#include "services/presenter.h"
#include "services/shell_command.h"
#include "services/shell_window.h"

class SdlEvents {
 public:
  // Captures the mouse (relative mode, pointer hidden) once the window is on screen.
  void Capture();
  // Handles every pending event; throws EndProgram when the window was closed.
  void Pump();
  // Pump at a frame's start: while the mouse is captured, the pointer's travel that no relative
  // motion explains (an absolute pointer, AbsolutePointer) is added to the record too, in world
  // units of the picture of width x height as window shows it.
  void PumpForFrame(SDL_Window* window, int width, int height);
  // Pumps, then while the window is not in front or is minimised waits for it to come back,
  // with the mouse released meanwhile.
  void WaitUntilActive();
  // The record of everything since the last one; Escape counts as the keyboard has it now.
  FrameInput TakeFrameInput();
  // The oldest shell command (a key, a pad's button) pumped and not taken yet. The pump only
  // records them; the shell answers them where it takes them.
  std::optional<ShellCommand> TakeCommand() { return Commands_.Take(); }
  // The gamepad hears the events of pads plugged in and out and of their buttons.
  void AttachPad(SdlGamepad& pad) { Pad_ = &pad; }
  // The presenter hears of every resize, exposure and showing of the window.
  void AttachPresenter(Presenter& presenter) { Presenter_ = &presenter; }
  // Held: the pointer is the game's whenever the window is in front (as after Capture).
  // Released: the player's own, whatever the window does; buttons held are let go.
  void HoldPointer(bool held);
  // While released and not waiting: clicks over the window are the game's buttons too
  // (ShellWindow::FreePointerClicks). Turned off, buttons held are let go.
  void FreePointerClicks(bool clicks);
  // From now on the window leaving the front is the shell's to answer (ShellCommand::WindowAway,
  // at the event and at every frame start while it lasts): the frame start no longer waits.
  void ShellPausesWhenAway() { ShellPausesWhenAway_ = true; }
  // The mouse speed (FrameInputFold::SetMotionScale).
  void SetMouseSpeed(float speed) { Fold_.SetMotionScale(speed); }
  // While a recording is watched, the theatre's keys and the free pointer are its commands.
  void SetWatching(bool watching) { Watching_ = watching; }
  // Where the pointer is over the picture of width x height shown in window, in the picture's
  // pixels; nothing when it is over the bars or outside.
  std::optional<PointerSpot> PointerInPicture(SDL_Window* window, int width, int height) const;
  // Waits for one event and handles it; Escape meanwhile is ShellCommand::Quit, not the game's.
  // True when the window must be drawn again (uncovered, resized, shown).
  bool WaitForEvent();

 private:
  void Handle(const SDL_Event& event);
  void SetCaptured(bool captured);
  // SDL's keyboard state without the keys the shell took while it waited.
  const uint8_t* KeyboardForGame(int& count);

  FrameInputFold Fold_;
  AbsolutePointer Absolute_;
  KeySteering Keys_;
  ShellCommandQueue Commands_;
  SdlGamepad* Pad_ = nullptr;
  Presenter* Presenter_ = nullptr;
  bool Focused_ = true;
  bool Minimised_ = false;
  bool Captured_ = false;
  bool Held_ = true;
  bool FreeClicks_ = false;
  bool Waiting_ = false;
  bool Watching_ = false;
  bool ShellPausesWhenAway_ = false;
  bool NeedsRedraw_ = false;
  // Keys pressed while the shell waited were the shell's (Escape over the controls, Space or
  // Enter choosing Resume); the game sees them as up until they are let go, so a key that
  // ends a pause never goes on to quit or fire in the frame after it.
  std::array<bool, SDL_NUM_SCANCODES> ShellsKeys_{};
  std::array<uint8_t, SDL_NUM_SCANCODES> GameKeys_{};
};
