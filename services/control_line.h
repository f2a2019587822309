// A line of the controls screen: the keys, and what they do. A machine with other keys than the
// desktop's (the page) tells the shell its own lines.
#pragma once

#include <array>

using ControlLine = std::array<const char*, 2>;
