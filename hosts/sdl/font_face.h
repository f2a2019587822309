// Finding the text face: fontconfig's best match for the game's bold "verdana", which on a
// machine without Verdana is its closest stand-in (DejaVu Sans Bold on Debian).
#pragma once

#include <string>

// The file of the installed face that best matches pattern (a fontconfig pattern such as
// "Verdana:bold"). Throws PlatformError when fontconfig cannot be loaded or offers no face.
std::string FindFontFile(const char* pattern);
