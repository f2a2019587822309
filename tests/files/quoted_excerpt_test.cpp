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
}  // namespace
