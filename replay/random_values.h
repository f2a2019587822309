// The simulator's random file: the values Rnd returns, in order, as decimal numbers separated
// by white space.
#pragma once

#include <string>
#include <string_view>
#include <vector>

// Each number read as the nearest 32-bit real, which must lie in [0, 1); at least one. A
// malformed number, a value out of range or an empty file throws FileError naming the file
// (name) and the line.
std::vector<float> ParseRandomValues(std::string_view text, const std::string& name);
