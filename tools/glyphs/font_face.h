// Finding an installed face through fontconfig: the bake tool's way to the file of the face
// it draws the game's glyphs from.
#pragma once

#include <string>

struct InstalledFace {
  std::string File;
  std::string Family;  // as the face names itself: "DejaVu Sans"
  std::string Style;   // "Bold"
};

// The installed face that best matches pattern (a fontconfig pattern such as
// "DejaVu Sans:style=Bold"); fontconfig may offer a stand-in, so the caller checks the names.
// Throws std::runtime_error when fontconfig cannot be loaded or offers no face.
InstalledFace FindInstalledFace(const char* pattern);
