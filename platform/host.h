// The seam between the game's platform modules and the machine it runs on. The SDL host opens a
// real window; the headless host runs the same game from scripted input with a fixed clock and
// keeps its frames in memory, for tests and the simulator.
#pragma once

#include <cstdint>
#include <string>

// One buffered mouse event, as the mouse device reports it: an object code and its data.
struct MouseEvent {
  int32_t Code = 0;  // MouseCode below
  int32_t Data = 0;
};

namespace MouseCode {
constexpr int32_t X = 0;         // data: relative motion across
constexpr int32_t Y = 4;         // data: relative motion down
constexpr int32_t Wheel = 8;     // ignored by the game
constexpr int32_t Button0 = 12;  // data non-zero: pressed
constexpr int32_t Button1 = 13;
constexpr int32_t Button2 = 14;  // ignored by the game
}  // namespace MouseCode

class Host {
 public:
  virtual ~Host() = default;

  // Opens the game's window and its input; a failure throws PlatformError.
  virtual void OpenWindow() = 0;
  // Makes the window visible.
  virtual void Show() = 0;
  // The folder the program was started from (ends with '/'): where "test.bmp" lives.
  virtual std::string ProgramFolder() = 0;

  // Milliseconds since some fixed moment, as an unsigned 32-bit count that wraps.
  virtual uint32_t GetTickCount() = 0;
  // Seeds the random generator from the clock (or not at all, where the host fixes the values).
  virtual void Randomize() = 0;
  // A uniform random number in [0, 1).
  virtual float Rnd() = 0;
  // Lets the window system handle pending messages once.
  virtual void DoEvents() = 0;

  // Called first thing in every frame; a host that runs out of frames throws from here.
  virtual void FrameStarting() {}
  // Drains the mouse events buffered since the last call, oldest first, into buffer; returns
  // how many were written (at most capacity).
  virtual int ReadMouse(MouseEvent* buffer, int capacity) = 0;
  // The keyboard state by DirectInput scan code (Escape is 1); non-zero means down.
  virtual void ReadKeyboard(uint8_t (&keys)[256]) = 0;
  // Shows a finished back buffer of width x height pixels 0xAARRGGBB.
  virtual void Present(const uint32_t* pixels, int width, int height) = 0;
};
