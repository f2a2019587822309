// Picks the window's starting size.
#include "hosts/sdl/window_size.h"

#include <algorithm>

PixelSize WindowedSize(PixelSize picture, PixelSize workArea) {
  if (picture.Width <= 0 || picture.Height <= 0) return picture;
  const int scale =
      std::max(1, std::min(workArea.Width / picture.Width, workArea.Height / picture.Height));
  return {picture.Width * scale, picture.Height * scale};
}
