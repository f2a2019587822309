// Finding an installed face through fontconfig: the build tools' way to the file of the face
// they draw the game's glyphs and the title's lettering from.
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

// The file of DejaVu Sans Bold, the face of the game's text and lettering: a free face whose
// licence lets pictures of its glyphs ship, in Debian's fonts-dejavu-core. Never a stand-in, so
// the pictures do not quietly change from one machine to the next: throws std::runtime_error
// naming the package when fontconfig offers another face.
std::string FindDejaVuSansBold();
