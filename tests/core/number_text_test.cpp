// The on-screen number texts: halves-to-even rounding of hit points and the 7-digit form of the
// maximum hit points.
#include "core/number_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/errors.h"

namespace {

// Checks the on-screen number forms in two parts: RoundToWhole alone, then TextLine, whose Add
// calls append to one line read back through View. Ties go to the even side, so 1.5 and 2.5 both
// give 2. The floats either side of 0.5 catch rounding by adding 0.5, since 0.49999997f + 0.5f is
// already 1 in single precision.
TEST(RoundToWhole, HalvesGoToTheEvenNeighbour) {
  const struct {
    float value;
    int32_t expected;
  } cases[] = {
      {0.5f, 0},
      {1.5f, 2},
      {2.5f, 2},
      {99.5f, 100},
      {100.09f, 100},
      {-0.5f, 0},
      {-1.5f, -2},
      {-30, -30},
      {0.49999997f, 0},
      {0.50000006f, 1},
      {-0.3f, 0},
      {2147483520.0f, 2147483520},
      {-2147483648.0f, INT32_MIN},
  };
  for (const auto& c : cases) EXPECT_EQ(RoundToWhole(c.value), c.expected) << c.value;
}

// 2147483648 is one past INT32_MAX, and -2147483904 is the first float below INT32_MIN. NaN must
// throw too.
TEST(RoundToWhole, OutsideTheIntegerRangeIsAnOverflow) {
  EXPECT_THROW(RoundToWhole(2147483648.0f), RuntimeError);
  EXPECT_THROW(RoundToWhole(-2147483904.0f), RuntimeError);
  EXPECT_THROW(RoundToWhole(std::nanf("")), RuntimeError);
}

TEST(TextLine, JoinsPiecesWithNothingBetween) {
  TextLine line;
  line.AddText("Player HP: ").AddInteger(100).AddText("/").AddSingle(100);
  EXPECT_EQ(line.View(), "Player HP: 100/100");
  TextLine negative;
  negative.AddInteger(-300).AddInteger(INT32_MIN).AddInteger(0);
  EXPECT_EQ(negative.View(), "-300-21474836480");
}

// Plain digits end at seven: 1234567 stays whole, while 12345678 is rounded to 1.234568e+07.
TEST(TextLine, SinglesShowUpToSevenSignificantDigits) {
  const struct {
    float value;
    const char* expected;
  } cases[] = {
      {100, "100"},
      {110, "110"},
      {0, "0"},
      {1000, "1000"},
      {9999990, "9999990"},
      {1234567, "1234567"},
      {10000000, "1e+07"},
      {12345678, "1.234568e+07"},
      {100.5f, "100.5"},
      {0.1f, "0.1"},
      {-30, "-30"},
  };
  for (const auto& c : cases) {
    TextLine line;
    line.AddSingle(c.value);
    EXPECT_EQ(line.View(), c.expected) << c.value;
  }
}

// The first piece alone fills all 128 characters, so the later numbers vanish without an error.
TEST(TextLine, CutsOffWhatDoesNotFit) {
  TextLine line;
  const std::string longPiece(200, 'x');
  line.AddText(longPiece).AddInteger(5).AddSingle(1);
  EXPECT_EQ(line.View(), std::string(128, 'x'));
}

}  // namespace
