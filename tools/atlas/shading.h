// Lighting of raised surfaces: every sprite is lit from the upper left of the screen.
#pragma once

#include "tools/atlas/colour.h"
#include "tools/atlas/vec2.h"

// How a body's surface takes the light.
struct Finish {
  float Bevel = 4.0f;  // design units over which the edge rounds off into the flat top
  float Shine = 0.5f;  // strength of the highlight
  float Rim = 1.0f;    // width of the dark outline painted around the body, 0 for none
  float Ambient = 0.45f;
};

// Colour of a body at `depth` units inside its edge, where `outward` points out of the body.
Colour ShadeRaised(Colour base, float depth, Vec2 outward, const Finish& finish);
