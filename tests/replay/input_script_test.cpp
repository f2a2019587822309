// The input script parser: which lines are frames, and the message for each kind of bad line.
#include "replay/input_script.h"

#include <gtest/gtest.h>

#include <string>
#include <type_traits>
#include <utility>

#include "replay/file_error.h"
#include "replay/text_lines.h"

namespace {
// Lines that are empty, hold only blanks, or start with # after any blanks give no frame, so these
// seven lines of text make three records. A single CR before the line feed is dropped, runs of
// spaces and tabs separate numbers, and a leading plus is accepted.
TEST(InputScript, FrameLinesCommentsBlankLinesAndLineEnds) {
  const auto script = ParseInputScript(
      "# the title\n"
      "\n"
      "  \t \r\n"
      "   # indented comment\n"
      "1 -2 0 0 0\r\n"
      "\t-2147483648 2147483647\t1  0 1  \n"
      "+3 -0 0 1 0",  // the last line has no line feed
      "s.txt");
  // Stops the test here on a wrong count, since the checks below index the records.
  ASSERT_EQ(script.size(), 3u);
  EXPECT_EQ(script[0].dx, 1);
  EXPECT_EQ(script[0].dy, -2);
  EXPECT_FALSE(script[0].b0 || script[0].b1 || script[0].esc);
  // Both ends of the 32-bit range are valid; the bad-line table goes one past each.
  EXPECT_EQ(script[1].dx, INT32_MIN);
  EXPECT_EQ(script[1].dy, INT32_MAX);
  EXPECT_TRUE(script[1].b0);
  EXPECT_FALSE(script[1].b1);
  EXPECT_TRUE(script[1].esc);
  EXPECT_EQ(script[2].dx, 3);
  EXPECT_TRUE(script[2].b1);
}

TEST(InputScript, EmptyScriptHasNoFrames) {
  EXPECT_TRUE(ParseInputScript("", "s.txt").empty());
  EXPECT_TRUE(ParseInputScript("# nothing\n\n", "s.txt").empty());
}

TEST(InputScript, BadLinesNameTheFileTheLineAndTheFault) {
  const struct {
    const char* text;
    const char* message;
  } cases[] = {
      {"0 0 0 0\n", "s.txt:1: expected 5 whole numbers (dx dy b0 b1 esc), found 4"},
      {"0 0 0 0 0\n0 0 0 0 0 0\n", "s.txt:2: expected 5 whole numbers (dx dy b0 b1 esc), found 6"},
      {"0 0 0 0 0 # comment\n", "s.txt:1: expected 5 whole numbers (dx dy b0 b1 esc), found 7"},
      {"# c\n\n0 x 0 0 0\n", "s.txt:3: dy \"x\" is not a whole number"},
      {"1.5 0 0 0 0\n", "s.txt:1: dx \"1.5\" is not a whole number"},
      {"- 0 0 0 0\n", "s.txt:1: dx \"-\" is not a whole number"},
      {"--1 0 0 0 0\n", "s.txt:1: dx \"--1\" is not a whole number"},
      {"0 0 0 0 0\r\r\n", "s.txt:1: esc \"0?\" is not a whole number"},
      {"2147483648 0 0 0 0\n", "s.txt:1: dx \"2147483648\" is outside 32 bits"},
      {"0 -2147483649 0 0 0\n", "s.txt:1: dy \"-2147483649\" is outside 32 bits"},
      {"99999999999999999999 0 0 0 0\n", "s.txt:1: dx \"99999999999999999999\" is outside 32 bits"},
      {"0 0 2 0 0\n", "s.txt:1: b0 \"2\" is neither 0 nor 1"},
      {"0 0 0 -1 0\n", "s.txt:1: b1 \"-1\" is neither 0 nor 1"},
      {"0 0 0 0 10\n", "s.txt:1: esc \"10\" is neither 0 nor 1"},
  };
  for (const auto& c : cases) {
    try {
      ParseInputScript(c.text, "s.txt");
      ADD_FAILURE() << "accepted: " << c.text;
    } catch (const FileError& e) {
      EXPECT_EQ(std::string(e.what()), c.message);
    }
  }
}

// A recording from elsewhere may hold anything: the message quotes a short, printable excerpt
// of the field, never the terminal's escapes or megabytes of it.
TEST(InputScript, ABadFieldIsQuotedAsAShortPrintableExcerpt) {
  const std::string field = "\x1b]0;owned\x07\x1b[2J" + std::string(10'000'000, '7');
  try {
    ParseInputScript("0 0 0 0 0\n0 " + field + " 0 0 0\n", "s.txt");
    ADD_FAILURE() << "accepted";
  } catch (const FileError& e) {
    // Forty characters: the escapes' printable remains, then the start of the digits.
    EXPECT_EQ(std::string(e.what()), "s.txt:2: dy \"?]0;owned??[2J" + std::string(26, '7') +
                                         "...\" is not a whole number");
  }
}
}  // namespace

// A script may run past 2^31 lines (a generated one, say): the numbers in messages must not wrap.
static_assert(std::is_same_v<decltype(std::declval<TextLines>().Number()), int64_t>);
