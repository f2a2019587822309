// Writes a painted canvas as an 8-bit RGBA PNG, keeping its coverage as alpha: for icons, which
// need soft edges, not the atlas's key colour.
#pragma once

#include <string>

#include "tools/atlas/canvas.h"

// False when the file cannot be written.
bool WritePng(const Canvas& canvas, const std::string& path);
