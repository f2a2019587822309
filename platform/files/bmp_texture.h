// ReadBmpTexture: a BMP file into texels in plain C++, for programs with no SDL (the page, and
// any headless one). The file is read and its header checked as every loader does; uncompressed
// 24- and 32-bit pictures, which is what the atlas painter writes, are decoded, and any other
// kind is refused by name.
#pragma once

#include <string>

#include "platform/device/device.h"

// The picture at path as opaque 0xFFRRGGBB texels, row by row from the top. Throws
// PlatformError naming the path and what is wrong.
Texture ReadBmpTexture(const std::string& path);
