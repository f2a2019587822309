// The simulator's input script: one line per frame, "dx dy b0 b1 esc", with blank lines and
// "#" comments skipped.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "services/frame_input.h"

// Every frame line of text, in order. The first malformed line throws FileError naming the
// file (name), the line number and what is wrong.
std::vector<FrameInput> ParseInputScript(std::string_view text, const std::string& name);
