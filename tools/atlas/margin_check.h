// Guards the clear margins: bilinear filtering reads up to a texel beyond a sprite's cell, so a
// picture that reaches its cell's border would bleed into its neighbour on screen.
#pragma once

#include <string>
#include <vector>

#include "tools/atlas/canvas.h"
#include "tools/atlas/frame.h"

// Describes every block that paints within `margin` texels of its border, on either side;
// empty when all margins are clear.
std::vector<std::string> FindMarginFaults(const Canvas& canvas, const std::vector<Frame>& frames,
                                          int margin);
