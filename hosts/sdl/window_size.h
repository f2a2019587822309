// The size a new window starts at: the largest whole multiple of the picture that fits the
// desktop's work area, so every pixel of the picture is the same number of screen pixels.
#pragma once

struct PixelSize {
  int Width = 0;
  int Height = 0;
  bool operator==(const PixelSize&) const = default;
};

// At least one times the picture, even on a work area smaller than it (the window manager then
// places it as best it can).
PixelSize WindowedSize(PixelSize picture, PixelSize workArea);
