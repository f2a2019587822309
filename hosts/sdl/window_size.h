// Where a new window goes: the size the player left it at last time where that still fits,
// else the largest whole multiple of the picture that fits the desktop's work area with the
// window manager's frame around it, so every pixel of the picture is the same number of screen
// pixels; on a desktop smaller than the picture, the largest size of the picture's shape that
// fits (the presenter scales down as well as up). Centred on the work area, frame and all, so the
// title bar is never off the screen. And how small the player may make it: the picture at half
// its size, where the desktop has room for that.
#pragma once

struct PixelSize {
  int Width = 0;
  int Height = 0;
  bool operator==(const PixelSize&) const = default;
};

struct PixelRect {
  int X = 0;
  int Y = 0;
  int Width = 0;
  int Height = 0;
  bool operator==(const PixelRect&) const = default;
};

// What the window manager's frame adds on each side of the window's inside.
struct FrameBorders {
  int Top = 0;
  int Left = 0;
  int Bottom = 0;
  int Right = 0;
};

// The window's inside on the screen: wanted (the player's size from last time; 0 x 0 for none)
// where it fits the work area with the frame, held to at least the smallest size; otherwise as
// fits the picture. A work area with no room (or none known) gives the picture's own size at the
// work area's corner.
PixelRect PlaceWindow(PixelSize picture, PixelRect workArea, FrameBorders frame,
                      PixelSize wanted = {});

// The smallest inside the player may give the window: the picture at half its size, or on a
// desktop without room for that, the size PlaceWindow fits to it.
PixelSize SmallestWindow(PixelSize picture, PixelRect workArea, FrameBorders frame);
