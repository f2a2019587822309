// Event handling: mouse and Escape into the frame's record, window close, focus and minimising.
#include "hosts/sdl/sdl_events.h"

#include <algorithm>
#include <string>

#include "hosts/sdl/scancodes.h"
#include "hosts/sdl/shell_keys.h"
#include "hosts/sdl/x11_session.h"
#include "platform/errors.h"
#include "platform/scale/picture_scaler.h"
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
          // SDL lets every key go as the keyboard leaves: their releases will not come.
          ShellsKeys_.fill(false);
          if (ShellPausesWhenAway_) Commands_.Push(ShellCommand::WindowAway);
          break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
          Focused_ = true;
          // Back in front: a still is shown again, and the shell learns where the pointer was
          // put.
          NeedsRedraw_ = true;
          break;
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN:
          Minimised_ = true;
          if (ShellPausesWhenAway_) Commands_.Push(ShellCommand::WindowAway);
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
      // The mouse belongs to the game only while it is captured; while the shell waits, the
      // free pointer works its menu.
      if (Captured_) {
        Fold_.AddMotion(event.motion.xrel, event.motion.yrel);
      } else if (Waiting_) {
        Commands_.Push(ShellCommand::MenuPoint);
      }
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      if (!Captured_) {
        if (Waiting_ && event.type == SDL_MOUSEBUTTONDOWN &&
            event.button.button == SDL_BUTTON_LEFT) {
          Commands_.Push(ShellCommand::MenuClick);
        }
        break;
      }
      // The game reads the left and right buttons only; the middle one and the wheel are not
      // part of the record.
      if (event.button.button == SDL_BUTTON_LEFT) {
        Fold_.SetButton(0, event.type == SDL_MOUSEBUTTONDOWN);
      } else if (event.button.button == SDL_BUTTON_RIGHT) {
        Fold_.SetButton(1, event.type == SDL_MOUSEBUTTONDOWN);
      }
      break;
    case SDL_KEYUP:
      if (event.key.keysym.scancode < SDL_NUM_SCANCODES) {
        ShellsKeys_[event.key.keysym.scancode] = false;
      }
      break;
    case SDL_KEYDOWN:
      if (Waiting_ && event.key.keysym.scancode < SDL_NUM_SCANCODES) {
        ShellsKeys_[event.key.keysym.scancode] = true;
      }
      if (!Waiting_ && !event.key.repeat) Keys_.KeyPressed(event.key.keysym.scancode);
      if (Waiting_ && !(event.key.keysym.mod & KMOD_ALT)) {
        // The menu's keys; a held arrow repeats, a held Enter chooses once.
        const auto menu = MenuCommandForKey(event.key.keysym.scancode);
        if (menu && (!event.key.repeat || *menu != ShellCommand::MenuChoose)) {
          Commands_.Push(*menu);
          break;
        }
        if (menu) break;
      }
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
        if (const auto command = Pad_->Handle(event, Waiting_)) Commands_.Push(*command);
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
  if (ShellPausesWhenAway_) {
    // The shell pauses, showing its still picture, and waits itself; asked again at every
    // frame start while the window is away, so no frame runs behind the player's back.
    Fold_.ReleaseButtons();
    SetCaptured(false);
    Commands_.Push(ShellCommand::WindowAway);
    return;
  }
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
  // A pause the window's leaving began may outlast the window: one destroyed from outside
  // sends no event, so look twice a second whether it still exists, as the wait for the front
  // does.
  while (!SDL_WaitEventTimeout(&event, kWindowCheckMilliseconds)) ThrowIfWindowDestroyed();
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

std::optional<PointerSpot> SdlEvents::PointerInPicture(SDL_Window* window, int width,
                                                       int height) const {
  if (!window) return std::nullopt;
  int x = 0;
  int y = 0;
  SDL_GetMouseState(&x, &y);
  int windowWidth = 0;
  int windowHeight = 0;
  SDL_GetWindowSize(window, &windowWidth, &windowHeight);
  const PictureRect shown = FitPicture(width, height, windowWidth, windowHeight);
  if (shown.Width <= 0 || shown.Height <= 0) return std::nullopt;
  const int px = static_cast<int>(static_cast<int64_t>(x - shown.X) * width / shown.Width);
  const int py = static_cast<int>(static_cast<int64_t>(y - shown.Y) * height / shown.Height);
  if (x < shown.X || y < shown.Y || px >= width || py >= height) return std::nullopt;
  return PointerSpot{px, py};
}

const uint8_t* SdlEvents::KeyboardForGame(int& count) {
  const uint8_t* state = SDL_GetKeyboardState(&count);
  count = std::min(count, static_cast<int>(GameKeys_.size()));
  for (int key = 0; key < count; ++key) {
    GameKeys_[static_cast<size_t>(key)] = ShellsKeys_[static_cast<size_t>(key)] ? 0 : state[key];
  }
  return GameKeys_.data();
}

FrameInput SdlEvents::TakeFrameInput() {
  int count = 0;
  const uint8_t* state = KeyboardForGame(count);
  uint8_t keys[256];
  MapKeyboardState(state, count, keys);
  FrameInput input = Fold_.Take(keys[Key::Escape] != 0);
  // The keyboard's steering and fire, beside the mouse's.
  Keys_.AddTo(input, state, count);
  return input;
}
