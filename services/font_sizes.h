// The game's two text sizes in pixels: 10 and 20 points at 96 dots per inch. The picture's
// texts, the shell's overlays and the glyphs baked at build time all use these two.
#pragma once

inline constexpr int kSmallFontPixels = 13;
inline constexpr int kLargeFontPixels = 27;
