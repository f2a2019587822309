// The desktop icon: the player's fighter on a dark rounded tile, painted at any pixel size.
#pragma once

#include "tools/atlas/canvas.h"

// A square canvas of size x size pixels, transparent outside the tile's rounded corners.
Canvas PaintIcon(int size);
