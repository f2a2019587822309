// Pointing Xlib's compose table at an empty file, and back.
#include "hosts/sdl/without_compose_table.h"

#include <cstdlib>

namespace {
constexpr const char* kVariable = "XCOMPOSEFILE";
// Always there and always empty to read.
constexpr const char* kEmptyFile = "/dev/null";
}  // namespace

WithoutComposeTable::WithoutComposeTable() {
  if (const char* previous = std::getenv(kVariable)) Previous_ = previous;
  setenv(kVariable, kEmptyFile, 1);
}

WithoutComposeTable::~WithoutComposeTable() {
  if (Previous_) {
    setenv(kVariable, Previous_->c_str(), 1);
  } else {
    unsetenv(kVariable);
  }
}
