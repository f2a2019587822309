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

// The end-of-program statement: stops the game at once, unwinding to main (exit status 0).
struct EndProgram {};
