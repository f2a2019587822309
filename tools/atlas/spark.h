// The bright four-rayed spark: the first explosion frame, and the matching muzzle flash on the
// boss's right wing cannon (its left one is the explosion frame itself, which shares the cell).
#pragma once

#include "tools/atlas/canvas.h"
#include "tools/atlas/frame.h"

// Paints the spark centred in a 64 x 64 frame shown 64 world units wide.
void PaintSpark(Canvas& canvas, const Frame& frame);
