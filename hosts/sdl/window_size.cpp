// Picks the window's size and place.
#include "hosts/sdl/window_size.h"

#include <algorithm>

namespace {
// Works out window sizes in pixels of the window's inside: RoomFor takes the frame off the work
// area, the other helpers measure against what is left, and PlaceWindow adds the frame's left and
// top again for the position. FittingSize divides by the picture's sides, so its callers turn away
// empty pictures and rooms first.
PixelSize FittingSize(PixelSize picture, PixelSize room) {
  // Whole division, the tighter side deciding: 800 x 600 in a room of 2560 x 1400 gives min(3, 2)
  // = 2, so 1600 x 1200.
  const int scale = std::min(room.Width / picture.Width, room.Height / picture.Height);
  if (scale >= 1) return {picture.Width * scale, picture.Height * scale};
  // Smaller than the picture: the shape kept, in 64-bit so no desktop's size can overflow.
  const long long byWidth = room.Width;
  // The width that the room's height allows: for 800 x 600 in 700 x 500 it is 666, less than 700,
  // and the height becomes 499.
  const long long byHeight = static_cast<long long>(room.Height) * picture.Width / picture.Height;
  const long long width = std::max(1LL, std::min(byWidth, byHeight));
  const long long height = std::max(1LL, width * picture.Height / picture.Width);
  return {static_cast<int>(width), static_cast<int>(height)};
}

PixelSize RoomFor(PixelRect workArea, FrameBorders frame) {
  return {workArea.Width - frame.Left - frame.Right, workArea.Height - frame.Top - frame.Bottom};
}

bool Fits(PixelSize size, PixelSize room) {
  return size.Width <= room.Width && size.Height <= room.Height;
}
}  // namespace

PixelSize SmallestWindow(PixelSize picture, PixelRect workArea, FrameBorders frame) {
  const PixelSize half{picture.Width / 2, picture.Height / 2};
  const PixelSize room = RoomFor(workArea, frame);
  if (room.Width <= 0 || room.Height <= 0 || picture.Width <= 0 || picture.Height <= 0 ||
      Fits(half, room)) {
    return half;
  }
  return FittingSize(picture, room);
}

PixelRect PlaceWindow(PixelSize picture, PixelRect workArea, FrameBorders frame, PixelSize wanted) {
  const PixelSize room = RoomFor(workArea, frame);
  if (picture.Width <= 0 || picture.Height <= 0 || room.Width <= 0 || room.Height <= 0) {
    return {workArea.X + frame.Left, workArea.Y + frame.Top, picture.Width, picture.Height};
  }
  PixelSize size = FittingSize(picture, room);
  if (wanted.Width > 0 && wanted.Height > 0 && Fits(wanted, room)) {
    const PixelSize smallest = SmallestWindow(picture, workArea, frame);
    // Each side is raised on its own, so the player's shape may differ from the picture's: 300 x
    // 500 against a smallest of 400 x 300 becomes 400 x 500.
    size = {std::max(wanted.Width, smallest.Width), std::max(wanted.Height, smallest.Height)};
  }
  return {workArea.X + frame.Left + (room.Width - size.Width) / 2,
          workArea.Y + frame.Top + (room.Height - size.Height) / 2, size.Width, size.Height};
}
