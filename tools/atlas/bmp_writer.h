// Writes painted canvases as uncompressed BMP files: the atlas at 24 bits (its transparency is
// the key green), the window icon at 32 bits with its soft edges kept as alpha.
#pragma once

#include <string>

#include "tools/atlas/canvas.h"

// False when the file cannot be written.
bool WriteBmp(const Canvas& canvas, const std::string& path);
// A 32-bit BMP with a version 4 header whose bit fields name the alpha: straight alpha in the
// top byte, then red, green and blue. False when the file cannot be written.
bool WriteBmpWithAlpha(const Canvas& canvas, const std::string& path);
