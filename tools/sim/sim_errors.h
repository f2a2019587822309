// Why a simulator run is refused before its first frame. Both end the run with exit status 2
// and one line on standard error.
#pragma once

#include <stdexcept>
#include <string>

#include "replay/file_error.h"

// The command line is wrong: an unknown or repeated option, a missing value, --rnd with --seed.
struct UsageError : std::runtime_error {
  using std::runtime_error::runtime_error;
};
