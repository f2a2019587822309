// The cause an end of program carries, for tests of who ends a run and why: none when what
// returns without one.
#pragma once

#include <optional>
#include <utility>

#include "platform/errors.h"

template <class What>
std::optional<StopCause> StopOf(What&& what) {
  try {
    std::forward<What>(what)();
  } catch (const EndProgram& end) {
    return end.Cause;
  }
  return std::nullopt;
}
