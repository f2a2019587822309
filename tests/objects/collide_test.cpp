// The overlap test: open rectangles, strict edges, single-precision sums.
#include <gtest/gtest.h>

#include "objects/game_object.h"
#include "objects/support.h"

namespace {

// Builds a box from its centre and half sizes, so a width of 10 centred on 0 spans -10 to 10. The
// tests below put pairs of such boxes through Collide, first from a table in both argument orders,
// then after single properties change. The texture arguments stay zero because they don't affect
// the overlap.
GameObject Box(float x, float y, float w, float h) {
  GameObject obj;
  obj.Intialize(x, y, w, h, 0, 0, 0, 0, 0);
  return obj;
}

struct Case {
  const char* what;
  GameObject a, b;
  bool overlap;
};

TEST(Collide, CasesAreSymmetric) {
  // In the last row, floats near 1e8 are 8 apart, so 1e8 + 4 and 1e8 + 3 both become 1e8. The
  // edges then only touch, which the strict comparison rejects.
  const Case cases[] = {
      {"same centre", Box(0, 0, 10, 10), Box(0, 0, 10, 10), true},
      {"edges touch across", Box(0, 0, 10, 10), Box(20, 0, 10, 10), false},
      {"edges touch down", Box(0, 0, 10, 10), Box(0, 20, 10, 10), false},
      {"just inside across", Box(0, 0, 10, 10), Box(19.5f, 0, 10, 10), true},
      {"zero size at same centre", Box(5, 5, 0, 0), Box(5, 5, 0, 0), false},
      {"zero size strictly inside", Box(5, 5, 0, 0), Box(0, 0, 10, 10), true},
      {"zero size on an edge", Box(10, 0, 0, 0), Box(0, 0, 10, 10), false},
      {"overlap across, apart down", Box(0, 0, 10, 10), Box(5, 30, 10, 10), false},
      {"apart across", Box(0, 0, 10, 10), Box(100, 0, 10, 10), false},
      // Exactly these would overlap by 1, but both edges round to 1e8 in single precision.
      {"edges rounded to single precision", Box(1e8f, 0, 4, 4), Box(1e8f + 8, 0, 5, 4), false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Collide(c.a, c.b), c.overlap) << c.what;
    EXPECT_EQ(Collide(c.b, c.a), c.overlap) << c.what << " (swapped)";
  }
}

TEST(Collide, AngleAndDepthPlayNoPart) {
  GameObject a = Box(0, 0, 10, 10);
  GameObject b = Box(15, 0, 10, 10);
  a.Z(-1);
  b.Z(5);
  a.Angle(3);
  EXPECT_TRUE(Collide(a, b));
  // The left edge moves from 5 to 10 and now just meets the right edge of a.
  b.X(20);
  EXPECT_FALSE(Collide(a, b));
}

TEST(Collide, SeesPropertyChangesAtOnce) {
  GameObject a = Box(0, 0, 10, 10);
  GameObject b = Box(30, 0, 10, 10);
  EXPECT_FALSE(Collide(a, b));
  // The left edge of b moves from 20 to 5, past the right edge of a at 10.
  b.Width(25);  // the quad is unchanged, but the test reads the property
  EXPECT_TRUE(Collide(a, b));
}

}  // namespace
