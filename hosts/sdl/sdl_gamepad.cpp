// The gamepad: hot-plugging, the buttons latched between frames, and the stick read once a frame.
#include "hosts/sdl/sdl_gamepad.h"

// Keeps at most one pad open and feeds two outputs: shell commands returned from the event
// handler, and steering and fire polled into the frame's record. Controller events open the pad,
// so the subsystem must have started first; until a pad opens, AddTo adds nothing. The handle and
// its instance id are set and cleared together, and the id filters out other pads' events. On
// destruction the pad closes before its subsystem quits.
SdlGamepad::~SdlGamepad() {
  Close();
  if (Started_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

bool SdlGamepad::Start() {
  // SDL counts subsystem starts, so a second call must not add one: the destructor quits just
  // once.
  if (Started_) return true;
  Started_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
  return Started_;
}

void SdlGamepad::OpenFirst() {
  for (int i = 0; i < SDL_NumJoysticks() && !Pad_; ++i) {
    if (!SDL_IsGameController(i)) continue;
    Pad_ = SDL_GameControllerOpen(i);
    // The index i can shift as pads come and go; the instance id stays with the pad, and button
    // and removal events carry it.
    if (Pad_) PadId_ = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(Pad_));
  }
}

void SdlGamepad::Close() {
  if (Pad_) SDL_GameControllerClose(Pad_);
  Pad_ = nullptr;
  PadId_ = -1;
  // A fire press latched from the closed pad must not reach the next frame.
  Steering_.Reset();
}

std::optional<ShellCommand> SdlGamepad::Handle(const SDL_Event& event, bool inMenu) {
  switch (event.type) {
    case SDL_CONTROLLERDEVICEADDED:
      // One pad steers; a second one plugged in waits until the first is gone.
      if (!Pad_) OpenFirst();
      break;
    case SDL_CONTROLLERDEVICEREMOVED:
      if (Pad_ && event.cdevice.which == PadId_) {
        Close();
        // A pad already waiting has had its added event and gets no other, so it is looked for
        // now.
        OpenFirst();
      }
      break;
    case SDL_CONTROLLERBUTTONDOWN:
      if (!Pad_ || event.cbutton.which != PadId_) break;
      switch (event.cbutton.button) {
        // Fire in play, the choice in the shell's menu; the d-pad moves through the menu (in play
        // it steers, through AddTo).
        case SDL_CONTROLLER_BUTTON_A:
          // Returning here keeps the choosing press from being latched as fire.
          if (inMenu) return ShellCommand::MenuChoose;
          Steering_.FirePressed();
          break;
        case SDL_CONTROLLER_BUTTON_DPAD_UP:
          if (inMenu) return ShellCommand::MenuUp;
          break;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
          if (inMenu) return ShellCommand::MenuDown;
          break;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
          if (inMenu) return ShellCommand::MenuLeft;
          break;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
          if (inMenu) return ShellCommand::MenuRight;
          break;
        case SDL_CONTROLLER_BUTTON_START:
          return ShellCommand::Pause;
        case SDL_CONTROLLER_BUTTON_BACK:
          return ShellCommand::Quit;
        default:
          break;
      }
      break;
    default:
      break;
  }
  return std::nullopt;
}

void SdlGamepad::AddTo(FrameInput& input) {
  if (!Pad_) return;
  const auto held = [this](SDL_GameControllerButton button) {
    return SDL_GameControllerGetButton(Pad_, button) != 0;
  };
  const float x = PadSteering::Axis(SDL_GameControllerGetAxis(Pad_, SDL_CONTROLLER_AXIS_LEFTX));
  const float y = PadSteering::Axis(SDL_GameControllerGetAxis(Pad_, SDL_CONTROLLER_AXIS_LEFTY));
  const PadDirections pad{
      held(SDL_CONTROLLER_BUTTON_DPAD_LEFT), held(SDL_CONTROLLER_BUTTON_DPAD_RIGHT),
      held(SDL_CONTROLLER_BUTTON_DPAD_UP), held(SDL_CONTROLLER_BUTTON_DPAD_DOWN)};
  // The trigger is an axis without button events, so its fire comes from this reading alone.
  const float trigger =
      PadSteering::Axis(SDL_GameControllerGetAxis(Pad_, SDL_CONTROLLER_AXIS_TRIGGERRIGHT));
  Steering_.AddTo(input, {x, y, pad, held(SDL_CONTROLLER_BUTTON_A) || trigger > kTriggerFires});
}
