// The window's icon: the desktop icon's fighter, painted at build time by the atlas tool into
// the data folder (icon.bmp) and read with the game's BMP loader, so the task bar shows the same
// ship as the application menu and nothing is painted at start-up.
#pragma once

#include <optional>
#include <string>

#include "platform/warnings.h"
#include "services/image_loader.h"

inline constexpr const char* kWindowIconFile = "icon.bmp";

// The icon at path: a square picture of 16 to 256 pixels a side, 0xAARRGGBB. Missing, damaged
// or of another shape, it is one warning and none: a window without its icon is still a window
// to play in.
std::optional<Texture> LoadWindowIcon(const std::string& path, const WarningSink& warn);
