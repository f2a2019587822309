// Writes the finished atlas as an uncompressed 24-bit BMP.
#pragma once

#include <string>

#include "tools/atlas/canvas.h"

// False when the file cannot be written.
bool WriteBmp(const Canvas& canvas, const std::string& path);
