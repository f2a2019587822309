// The window's starting size and place on work areas of common desktops.
#include "hosts/sdl/window_size.h"

#include <gtest/gtest.h>

namespace {
const PixelSize Picture{800, 600};

TEST(PlaceWindow, LargestSizeThatFitsWithItsFrame) {
  const FrameBorders none{};
  const FrameBorders titleBar{21, 1, 1, 1};  // openbox's: a title bar and a thin edge
  struct Case {
    PixelSize Area;
    FrameBorders Frame;
    PixelSize Expected;
  };
  const Case cases[] = {
      {{1920, 1080}, none, {800, 600}},  // 1080 is not two pictures high
      {{1920, 1053}, titleBar, {800, 600}},
      {{1600, 1200}, none, {1600, 1200}},    // exactly twice
      {{1600, 1200}, titleBar, {800, 600}},  // twice, but the title bar would be off the screen
      {{3840, 2160}, titleBar, {2400, 1800}},
      {{2400, 1799}, none, {1600, 1200}},  // one pixel short of three
      {{800, 600}, none, {800, 600}},
      {{640, 480}, none, {640, 480}},      // smaller than the picture: its shape, scaled down
      {{640, 480}, titleBar, {610, 457}},  // the frame's room taken first
      {{1024, 500}, none, {666, 499}},     // held by the height, rounded down
      {{500, 1000}, none, {500, 375}},     // held by the width
  };
  for (const Case& c : cases) {
    const PixelRect placed = PlaceWindow(Picture, {0, 0, c.Area.Width, c.Area.Height}, c.Frame);
    EXPECT_EQ((PixelSize{placed.Width, placed.Height}), c.Expected)
        << c.Area.Width << "x" << c.Area.Height << " frame top " << c.Frame.Top;
    // Frame and all on the work area.
    EXPECT_GE(placed.X - c.Frame.Left, 0);
    EXPECT_GE(placed.Y - c.Frame.Top, 0);
    EXPECT_LE(placed.X + placed.Width + c.Frame.Right, c.Area.Width);
    EXPECT_LE(placed.Y + placed.Height + c.Frame.Bottom, c.Area.Height);
  }
}

TEST(PlaceWindow, CentredOnTheWorkAreaWhereverItIs) {
  // A panel on the left of a second screen: the work area starts away from the origin.
  EXPECT_EQ(PlaceWindow(Picture, {1960, 30, 1880, 1050}, {20, 2, 2, 2}),
            (PixelRect{1960 + 2 + (1876 - 800) / 2, 30 + 20 + (1028 - 600) / 2, 800, 600}));
}

TEST(PlaceWindow, NoRoomKnownGivesThePictureAtTheCorner) {
  EXPECT_EQ(PlaceWindow(Picture, {0, 0, 0, 0}, {}), (PixelRect{0, 0, 800, 600}));
  EXPECT_EQ(PlaceWindow(Picture, {10, 10, 30, 20}, {21, 1, 1, 1}), (PixelRect{11, 31, 800, 600}));
}
}  // namespace

namespace {
TEST(PlaceWindow, TheSizeThePlayerLeftItAtWhereItStillFits) {
  const FrameBorders titleBar{21, 1, 1, 1};
  const PixelRect fullHd{0, 0, 1920, 1053};
  struct Case {
    PixelSize Wanted;
    PixelRect Area;
    PixelSize Expected;
  };
  const Case cases[] = {
      {{1000, 700}, fullHd, {1000, 700}},         // any shape: the picture keeps its own in it
      {{1918, 1031}, fullHd, {1918, 1031}},       // the whole room
      {{1919, 700}, fullHd, {800, 600}},          // wider than the room: fitted as new
      {{1000, 2000}, fullHd, {800, 600}},         // taller
      {{100, 80}, fullHd, {400, 300}},            // below the smallest: held there
      {{100, 80}, {0, 0, 362, 294}, {360, 270}},  // no room for half: the fitted size is the least
      {{0, 0}, fullHd, {800, 600}},               // none
  };
  for (const Case& c : cases) {
    const PixelRect placed = PlaceWindow(Picture, c.Area, titleBar, c.Wanted);
    EXPECT_EQ((PixelSize{placed.Width, placed.Height}), c.Expected)
        << c.Wanted.Width << "x" << c.Wanted.Height;
    EXPECT_GE(placed.X - titleBar.Left, 0);
    EXPECT_GE(placed.Y - titleBar.Top, 0);
  }
}

TEST(SmallestWindow, ThePictureAtHalfSizeOrWhatFitsASmallerDesktop) {
  EXPECT_EQ(SmallestWindow(Picture, {0, 0, 1920, 1080}, {21, 1, 1, 1}), (PixelSize{400, 300}));
  EXPECT_EQ(SmallestWindow(Picture, {0, 0, 402, 322}, {21, 1, 1, 1}), (PixelSize{400, 300}));
  EXPECT_EQ(SmallestWindow(Picture, {0, 0, 320, 240}, {}), (PixelSize{320, 240}));
  EXPECT_EQ(SmallestWindow(Picture, {0, 0, 0, 0}, {}), (PixelSize{400, 300}));  // none known
}
}  // namespace
