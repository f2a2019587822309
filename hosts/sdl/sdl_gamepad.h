// SdlGamepad: a gamepad through SDL's game controller interface, plugged in and out while the
// game runs. Its left stick and d-pad add motion to the frame's record as the mouse does (through
// PadSteering), its south button (A) and right trigger fire as the left mouse button does, and
// Start and Back become the shell's commands. The mouse keeps working beside it.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <optional>

#include "hosts/input/device_steering.h"
#include "services/frame_input.h"
#include "services/shell_command.h"

class SdlGamepad {
 public:
  // The right trigger fires once pulled past this share of its travel.
  static constexpr float kTriggerFires = 0.3f;

  SdlGamepad() = default;
  ~SdlGamepad();
  SdlGamepad(const SdlGamepad&) = delete;
  SdlGamepad& operator=(const SdlGamepad&) = delete;

  // Starts SDL's game controller subsystem; pads already plugged in arrive as events. Without it
  // (no joystick support) the game just has no pad: false, never a failure.
  bool Start();

  // A pad plugged in or out, or one of its buttons; every other event is ignored. Start asks for
  // the pause; Back asks to quit, which the shell grants only on its pause screen, so a stray
  // press in the fight ends nothing. inMenu: the shell waits with its menu, and the d-pad and A
  // work it (ShellCommand::MenuUp ... MenuChoose) instead of steering and firing.
  std::optional<ShellCommand> Handle(const SDL_Event& event, bool inMenu = false);

  // Adds the pad's steering and fire since the last frame to the frame's record.
  void AddTo(FrameInput& input);

  bool Connected() const { return Pad_ != nullptr; }

 private:
  void OpenFirst();
  void Close();

  SDL_GameController* Pad_ = nullptr;
  SDL_JoystickID PadId_ = -1;
  bool Started_ = false;
  DeviceSteering Steering_;  // with the south button's press since the last frame
};
