// The ways a run stops early. Each is an exception that unwinds to main, which reports it.
#pragma once

#include <stdexcept>
#include <string>

// A platform service failed (no display, no renderer, missing or unreadable atlas, no font).
// The game prints the message on one line and exits with status 1.
struct PlatformError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// A run-time error of the game itself: an index out of range or a counter overflow. Normal
// play never reaches one.
struct RuntimeError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Why a run ended without a fault. Each layer that cares reads it from the EndProgram that
// carries it, rather than noting on its way past that something ended.
enum class StopCause {
  GameEnded,     // the game's own end of program: Escape in play or on the title, QUIT
  PlayerQuit,    // the player left from outside the game: the pause, a replay's Escape or end
  WindowClosed,  // the player closed the window
  InputEnded,    // the input script or the recording has no frame left
};

// The end-of-program statement: stops the game at once, unwinding to main (exit status 0). The
// game's own End throws it as it is; everything around the game names its cause.
struct EndProgram {
  StopCause Cause = StopCause::GameEnded;
};
