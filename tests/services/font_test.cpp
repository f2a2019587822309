// The text service's glyph drawing: left/top placement, line breaks, clipping to the text
// rectangle and to the buffer, and blending by the colour's alpha.
#include "services/font.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "hosts/headless/headless_host.h"

namespace {
constexpr int kWidth = 800;
constexpr int kHeight = 600;
constexpr uint32_t kBackground = 0xFF000000;

// Where ink landed in a buffer: the bounding box of every pixel that differs from the
// background, within a band of rows.
struct Ink {
  int Left = kWidth, Top = kHeight, Right = -1, Bottom = -1;
  bool Any() const { return Right >= 0; }
};

class FontTest : public ::testing::Test {
 protected:
  // The glyphs baked into the build folder.
  HeadlessHost Host;
  Font Small{Host.Glyphs(), 13};
  Font Large{Host.Glyphs(), 27};
  std::vector<uint32_t> Buffer = std::vector<uint32_t>(size_t{kWidth} * kHeight, kBackground);

  void Draw(const Font& font, TextRect rect, std::string_view text, uint32_t colour = 0xFFFFFFFF) {
    font.DrawText(Buffer.data(), kWidth, kHeight, rect, text, colour);
  }
  uint32_t At(int x, int y) const { return Buffer[size_t(y) * kWidth + size_t(x)]; }
  Ink InkIn(int fromY = 0, int toY = kHeight) const {
    Ink ink;
    for (int y = fromY; y < toY; ++y) {
      for (int x = 0; x < kWidth; ++x) {
        if (At(x, y) == kBackground) continue;
        ink.Left = std::min(ink.Left, x);
        ink.Right = std::max(ink.Right, x);
        ink.Top = std::min(ink.Top, y);
        ink.Bottom = std::max(ink.Bottom, y);
      }
    }
    return ink;
  }
};

TEST_F(FontTest, TextStartsAtTheRectanglesTopLeft) {
  Draw(Small, {100, 200, 600, 250}, "Player HP: 100/100");
  const Ink ink = InkIn();
  ASSERT_TRUE(ink.Any());
  EXPECT_GE(ink.Left, 100);
  EXPECT_LE(ink.Left, 102);  // the first glyph's small left bearing
  EXPECT_GE(ink.Top, 200);
  EXPECT_LT(ink.Bottom, 200 + Small.LineHeight());
}

TEST_F(FontTest, LongLineStopsAtTheRightEdgeOfItsRectangle) {
  Draw(Large, {100, 100, 600, 150}, std::string(100, 'W'));
  const Ink ink = InkIn();
  ASSERT_TRUE(ink.Any());
  EXPECT_EQ(ink.Right, 599);  // cut at the edge, not wrapped onto a new line
  EXPECT_LT(ink.Bottom, 100 + Large.LineHeight());
}

TEST_F(FontTest, LinesBelowTheRectangleAreCutAtItsBottom) {
  // At the large size a line is 32 pixels: the second line is cut, the third not shown.
  Draw(Large, {10, 20, 510, 70}, "HHH\rHHH\rHHH");
  EXPECT_TRUE(InkIn(20, 20 + Large.LineHeight()).Any());
  const Ink second = InkIn(20 + Large.LineHeight(), kHeight);
  ASSERT_TRUE(second.Any());
  EXPECT_EQ(second.Bottom, 69);
}

TEST_F(FontTest, SmallTextShowsThreeLinesInItsRectangle) {
  const int skip = Small.LineHeight();
  Draw(Small, {10, 0, 510, 50}, "Skill Up: Level 1!\r+10 Max Hp\r+10 Shot Damage");
  for (int line = 0; line < 3; ++line) {
    EXPECT_TRUE(InkIn(line * skip, (line + 1) * skip).Any()) << "line " << line;
  }
}

// Each carriage return or line feed starts a new line at the rectangle's left edge; a CR LF
// pair is two breaks.
struct BreakCase {
  const char* Text;
  int Lines;  // the line the second "H" lands on
  const char* Name;
};
void PrintTo(const BreakCase& c, std::ostream* os) {
  *os << c.Name;
}
class FontBreakTest : public FontTest, public ::testing::WithParamInterface<BreakCase> {};

TEST_P(FontBreakTest, BreakStartsANewLineAtTheLeftEdge) {
  Draw(Large, {40, 0, 540, kHeight}, "H");
  const Ink first = InkIn();
  std::fill(Buffer.begin(), Buffer.end(), kBackground);
  Draw(Large, {40, 0, 540, kHeight}, GetParam().Text);
  const int lineTop = GetParam().Lines * Large.LineHeight();
  const Ink second = InkIn(lineTop, kHeight);
  ASSERT_TRUE(second.Any());
  EXPECT_EQ(second.Left, first.Left);
  EXPECT_EQ(second.Right, first.Right);
  EXPECT_EQ(second.Top, first.Top + lineTop);
}

INSTANTIATE_TEST_SUITE_P(Breaks, FontBreakTest,
                         ::testing::Values(BreakCase{"HHHH\rH", 1, "CarriageReturn"},
                                           BreakCase{"HHHH\nH", 1, "LineFeed"},
                                           BreakCase{"HH\r\nH", 2, "CarriageReturnLineFeed"},
                                           BreakCase{"\r\rH", 2, "TwoCarriageReturns"}),
                         [](const auto& param) { return std::string(param.param.Name); });

TEST_F(FontTest, ColourAlphaBlendsOverWhatIsThere) {
  // Find pixels the glyph covers fully, then draw half-transparent red over blue.
  Draw(Large, {10, 10, 510, 60}, "I");
  std::vector<size_t> full;
  for (size_t i = 0; i < Buffer.size(); ++i) {
    if (Buffer[i] == 0xFFFFFFFF) full.push_back(i);
  }
  ASSERT_FALSE(full.empty());
  std::fill(Buffer.begin(), Buffer.end(), 0xFF0000FF);
  Draw(Large, {10, 10, 510, 60}, "I", 0x80FF0000);
  for (size_t i : full) {
    ASSERT_EQ(Buffer[i], 0xBF80007Fu) << "pixel " << i;
  }

  std::fill(Buffer.begin(), Buffer.end(), 0xFF0000FF);
  Draw(Large, {10, 10, 510, 60}, "I", 0x00FF0000);
  for (uint32_t pixel : Buffer) {
    ASSERT_EQ(pixel, 0xFF0000FFu);
  }
}

// A rectangle reaching past the buffer draws only the part on the buffer: guards on both sides
// of a short strip stay untouched.
struct ClipCase {
  TextRect Rect;
  const char* Name;
};
void PrintTo(const ClipCase& c, std::ostream* os) {
  *os << c.Name;
}
class FontClipTest : public FontTest, public ::testing::WithParamInterface<ClipCase> {};

TEST_P(FontClipTest, NothingIsDrawnOutsideTheBuffer) {
  constexpr int kStripHeight = 60;
  constexpr size_t kGuard = 4096;
  constexpr uint32_t kGuardValue = 0x12345678;
  std::vector<uint32_t> memory(kGuard + size_t{kWidth} * kStripHeight + kGuard, kGuardValue);
  uint32_t* strip = memory.data() + kGuard;
  std::fill(strip, strip + size_t{kWidth} * kStripHeight, kBackground);

  Large.DrawText(strip, kWidth, kStripHeight, GetParam().Rect, "FPS: 60\rWWWWWWWWWWWWWWWWWWWWWW",
                 0xFFFFFFFF);
  bool inked = false;
  for (size_t i = 0; i < memory.size(); ++i) {
    const bool inside = i >= kGuard && i < kGuard + size_t{kWidth} * kStripHeight;
    if (!inside) {
      ASSERT_EQ(memory[i], kGuardValue) << "written outside the buffer at " << i;
    }
    if (inside && memory[i] != kBackground) inked = true;
  }
  EXPECT_TRUE(inked);
}

INSTANTIATE_TEST_SUITE_P(Edges, FontClipTest,
                         ::testing::Values(ClipCase{{600, 5, 1100, 55}, "PastTheRight"},
                                           ClipCase{{-30, -20, 470, 30}, "AboveAndLeft"},
                                           ClipCase{{700, 40, 1200, 90}, "PastTheRightAndBottom"}),
                         [](const auto& param) { return std::string(param.param.Name); });

TEST_F(FontTest, ARectangleOffTheBufferDrawsNothing) {
  Draw(Large, {900, 5, 1400, 55}, "FPS: 60");
  Draw(Large, {5, 620, 505, 670}, "FPS: 60");
  Draw(Large, {5, 5, 5, 55}, "FPS: 60");  // no width
  EXPECT_FALSE(InkIn().Any());
}

}  // namespace
