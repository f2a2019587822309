// Quoting input in messages: short, printable, and marked where it was cut.
#include "platform/files/quoted_excerpt.h"

#include <gtest/gtest.h>

#include <string>

namespace {
TEST(QuotedExcerpt, ShortPrintableAndMarkedWhereCut) {
  EXPECT_EQ(QuoteExcerpt("loud"), "\"loud\"");
  EXPECT_EQ(QuoteExcerpt("12x", '\''), "'12x'");
  EXPECT_EQ(QuoteExcerpt(""), "\"\"");
  // Escapes, control bytes and UTF-8 cannot reach the terminal.
  EXPECT_EQ(QuoteExcerpt("\x1b[31mred\r\n\xc3\xa9"), "\"?[31mred????\"");
  const std::string exact(kQuotedCharacters, 'a');
  EXPECT_EQ(QuoteExcerpt(exact), "\"" + exact + "\"");
  EXPECT_EQ(QuoteExcerpt(exact + "b" + std::string(10'000'000, 'c')), "\"" + exact + "...\"");
}
TEST(QuotedExcerpt, FileNamesStayWholeUnlessTheyCouldGarbleTheLine) {
  EXPECT_EQ(QuoteFileName("/tmp/run 1.rec"), "/tmp/run 1.rec");
  EXPECT_EQ(QuoteFileName("a\nb\x1b[2J.rec"), "\"a?b?[2J.rec\"");
  const std::string folder(200, 'f');
  const std::string tail(kFileNameCharacters - 8, 't');
  EXPECT_EQ(QuoteFileName(folder + "/" + tail + ".rec"), "\"...fff/" + tail + ".rec\"");
  EXPECT_EQ(QuoteFileName(std::string(kFileNameCharacters, 'x')),
            std::string(kFileNameCharacters, 'x'));
}
}  // namespace
