// Event handling: mouse and Escape into the frame's record, window close, focus and minimising.
#include "hosts/sdl/sdl_events.h"

#include <string>

#include "hosts/sdl/scancodes.h"
#include "hosts/sdl/shell_keys.h"
#include "hosts/sdl/x11_session.h"
#include "platform/errors.h"
#include "services/inputs.h"

namespace {
constexpr int kWindowCheckMilliseconds = 500;
}  // namespace

void SdlEvents::SetCaptured(bool captured) {
  if (captured == Captured_) return;
  if (SDL_SetRelativeMouseMode(captured ? SDL_TRUE : SDL_FALSE) != 0) {
    throw PlatformError(
        std::string(captured ? "cannot capture the mouse: " : "cannot release the mouse: ") +
        SDL_GetError());
  }
  Captured_ = captured;
}

void SdlEvents::Capture() {
  SetCaptured(Held_);
}

void SdlEvents::HoldPointer(bool held) {
  Held_ = held;
  if (!held) Fold_.ReleaseButtons();
  SetCaptured(held && Focused_ && !Minimised_);
}

void SdlEvents::Handle(const SDL_Event& event) {
  switch (event.type) {
    case SDL_QUIT:
      throw EndProgram{StopCause::WindowClosed};
    case SDL_WINDOWEVENT:
      switch (event.window.event) {
        case SDL_WINDOWEVENT_CLOSE:
          throw EndProgram{StopCause::WindowClosed};
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_RESIZED:
          NeedsRedraw_ = true;
          if (Presenter_) Presenter_->WindowDamaged();
          break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
          Focused_ = false;
          Keys_.Reset();
          break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
          Focused_ = true;
          break;
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN:
          Minimised_ = true;
          break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
        case SDL_WINDOWEVENT_SHOWN:
          Minimised_ = false;
          NeedsRedraw_ = true;
          if (Presenter_) Presenter_->WindowDamaged();
          break;
        default:
          break;
      }
      break;
    case SDL_MOUSEMOTION:
      // The mouse belongs to the game only while it is captured.
      if (Captured_) Fold_.AddMotion(event.motion.xrel, event.motion.yrel);
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      // The game reads the left and right buttons only; the middle one and the wheel are not
      // part of the record.
      if (!Captured_) break;
      if (event.button.button == SDL_BUTTON_LEFT) {
        Fold_.SetButton(0, event.type == SDL_MOUSEBUTTONDOWN);
      } else if (event.button.button == SDL_BUTTON_RIGHT) {
        Fold_.SetButton(1, event.type == SDL_MOUSEBUTTONDOWN);
      }
      break;
    case SDL_KEYDOWN:
      if (!Waiting_ && !event.key.repeat) Keys_.KeyPressed(event.key.keysym.scancode);
      if (DirectInputKey(event.key.keysym.scancode) == Key::Escape) {
        // While the game waits for the shell, Escape ends the program: it is the key the
        // game's own screens name for quitting.
        if (Waiting_) {
          if (!event.key.repeat) Commands_.Push(ShellCommand::Quit);
          break;
        }
        Fold_.PressEscape();
      }
      if (const auto command =
              CommandForKey(event.key.keysym.sym, event.key.keysym.mod, event.key.repeat != 0)) {
        Commands_.Push(*command);
      }
      break;
    default:
      if (Pad_) {
        if (const auto command = Pad_->Handle(event)) Commands_.Push(*command);
      }
      break;
  }
}

void SdlEvents::Pump() {
  SDL_Event event;
  while (SDL_PollEvent(&event)) Handle(event);
}

void SdlEvents::WaitUntilActive() {
  Pump();
  if (Focused_ && !Minimised_) return;
  // A button held as the window went away is let go: its release will never reach us.
  Fold_.ReleaseButtons();
  SetCaptured(false);
  while (!Focused_ || Minimised_) {
    // A window destroyed from outside also leaves the front, and then no event ever comes:
    // look twice a second whether it still exists.
    ThrowIfWindowDestroyed();
    SDL_Event event;
    if (SDL_WaitEventTimeout(&event, kWindowCheckMilliseconds)) Handle(event);
  }
  SetCaptured(Held_);
}

bool SdlEvents::WaitForEvent() {
  SDL_Event event;
  if (!SDL_WaitEvent(&event)) {
    throw PlatformError(std::string("cannot wait for the window: ") + SDL_GetError());
  }
  NeedsRedraw_ = false;
  Waiting_ = true;
  try {
    Handle(event);
  } catch (...) {
    Waiting_ = false;
    throw;
  }
  Waiting_ = false;
  // The pointer follows the window's focus while it is not the game's.
  if (!Held_) SetCaptured(false);
  return NeedsRedraw_;
}

FrameInput SdlEvents::TakeFrameInput() {
  int count = 0;
  const uint8_t* state = SDL_GetKeyboardState(&count);
  uint8_t keys[256];
  MapKeyboardState(state, count, keys);
  FrameInput input = Fold_.Take(keys[Key::Escape] != 0);
  // The keyboard's steering and fire, beside the mouse's.
  Keys_.AddTo(input, state, count);
  return input;
}
