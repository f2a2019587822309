// Event handling: mouse events into the buffer, window close, focus and minimising.
#include "platform/sdl/sdl_events.h"

#include <algorithm>
#include <string>

#include "platform/errors.h"

namespace {
// DirectInput's pressed and released button data.
constexpr int32_t kPressed = 0x80;
constexpr int32_t kReleased = 0;
// DirectInput reports one wheel notch as 120.
constexpr int32_t kWheelNotch = 120;
}  // namespace

// Captured_ changes only after SDL has agreed, so a throw leaves it telling the mode still in
// force. Asking for the current mode does nothing.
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
  SetCaptured(true);
}

void SdlEvents::Push(int32_t code, int32_t data) {
  // A full buffer loses the newest events, as the mouse device's buffer does.
  if (Pending_ >= kCapacity) return;
  Mouse_[static_cast<size_t>(Pending_++)] = MouseEvent{code, data};
  // Only events that found room reach this point, so ButtonDown_ follows what the buffer's reader
  // is told, not the hardware.
  if (code == MouseCode::Button0) ButtonDown_[0] = data != kReleased;
  if (code == MouseCode::Button1) ButtonDown_[1] = data != kReleased;
}

void SdlEvents::Handle(const SDL_Event& event) {
  switch (event.type) {
    case SDL_QUIT:
      // The exception passes out through Pump or WaitUntilActive to their caller; events still
      // queued in SDL stay unhandled.
      throw EndProgram{};
    case SDL_WINDOWEVENT:
      switch (event.window.event) {
        case SDL_WINDOWEVENT_CLOSE:
          throw EndProgram{};
        case SDL_WINDOWEVENT_FOCUS_LOST:
          Focused_ = false;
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
          break;
        default:
          break;
      }
      break;
    case SDL_MOUSEMOTION:
      // The mouse belongs to the game only while it is captured.
      if (!Captured_) break;
      // One motion becomes up to two events, X before Y; an axis that did not move adds none.
      if (event.motion.xrel != 0) Push(MouseCode::X, event.motion.xrel);
      if (event.motion.yrel != 0) Push(MouseCode::Y, event.motion.yrel);
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      if (!Captured_) break;
      const int32_t data = event.type == SDL_MOUSEBUTTONDOWN ? kPressed : kReleased;
      if (event.button.button == SDL_BUTTON_LEFT) {
        Push(MouseCode::Button0, data);
      } else if (event.button.button == SDL_BUTTON_RIGHT) {
        Push(MouseCode::Button1, data);
      } else if (event.button.button == SDL_BUTTON_MIDDLE) {
        Push(MouseCode::Button2, data);
      }
      break;
    }
    case SDL_MOUSEWHEEL:
      // Two notches in one event give 2 * 120 = 240; a negative y gives negative data.
      if (Captured_ && event.wheel.y != 0) Push(MouseCode::Wheel, event.wheel.y * kWheelNotch);
      break;
    default:
      break;
  }
}

void SdlEvents::Pump() {
  SDL_Event event;
  while (SDL_PollEvent(&event)) Handle(event);
}

// Pumping first brings Focused_ and Minimised_ up to date. When the window is active, the capture
// is left as it was.
void SdlEvents::WaitUntilActive() {
  Pump();
  if (Focused_ && !Minimised_) return;
  // A button held as the window went away is let go: its release will never reach us.
  if (ButtonDown_[0]) Push(MouseCode::Button0, kReleased);
  if (ButtonDown_[1]) Push(MouseCode::Button1, kReleased);
  // From here until the capture returns, Handle drops mouse events, so what the pointer does
  // elsewhere never enters the buffer.
  SetCaptured(false);
  // Both flags must be right: a window restored without focus keeps waiting. Closing it throws out
  // of this loop with the mouse still released.
  while (!Focused_ || Minimised_) {
    SDL_Event event;
    if (!SDL_WaitEvent(&event)) {
      throw PlatformError(std::string("cannot wait for the window: ") + SDL_GetError());
    }
    Handle(event);
  }
  SetCaptured(true);
}

// With 5 events pending and a capacity of 3, three go out, the other two move to slots 0 and 1,
// and Pending_ becomes 2. A negative capacity takes none.
int SdlEvents::DrainMouse(MouseEvent* buffer, int capacity) {
  const int n = std::min(Pending_, std::max(capacity, 0));
  std::copy(Mouse_.begin(), Mouse_.begin() + n, buffer);
  std::copy(Mouse_.begin() + n, Mouse_.begin() + Pending_, Mouse_.begin());
  Pending_ -= n;
  return n;
}
