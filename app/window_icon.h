// The window's icon: the desktop icon's fighter, painted at start-up by the atlas painter.
#pragma once

#include <cstdint>
#include <vector>

// size x size pixels 0xAARRGGBB, straight (not premultiplied) alpha.
std::vector<uint32_t> PaintWindowIcon(int size);
