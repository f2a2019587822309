// The window's starting size on work areas of common desktops.
#include "hosts/sdl/window_size.h"

#include <gtest/gtest.h>

namespace {
TEST(WindowedSize, LargestWholeMultipleThatFits) {
  const PixelSize picture{800, 600};
  struct Case {
    PixelSize Area, Expected;
  };
  const Case cases[] = {
      {{1920, 1080}, {800, 600}},    // 1080 is not two pictures high
      {{1920, 1053}, {800, 600}},    // a full-HD screen less its panel
      {{1600, 1200}, {1600, 1200}},  // exactly twice
      {{2560, 1440}, {1600, 1200}},
      {{3840, 2160}, {2400, 1800}},
      {{2400, 1799}, {1600, 1200}},  // one pixel short of three
      {{800, 600}, {800, 600}},
      {{1024, 500}, {800, 600}},  // smaller than the picture: still the picture's own size
      {{0, 0}, {800, 600}},       // no work area known
  };
  for (const Case& c : cases) {
    EXPECT_EQ(WindowedSize(picture, c.Area), c.Expected) << c.Area.Width << "x" << c.Area.Height;
  }
}
}  // namespace
