// Repeatable value noise for fire, smoke and worn metal: the same atlas on every build.
#pragma once

#include <cstdint>

#include "tools/atlas/vec2.h"

// Smooth noise from 0 to 1 with features about one unit across.
float ValueNoise(Vec2 p, uint32_t seed);
// Several octaves of value noise, from 0 to 1, for turbulent detail.
float Turbulence(Vec2 p, int octaves, uint32_t seed);
