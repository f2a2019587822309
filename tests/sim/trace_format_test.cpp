// The trace's number and text formats: reals must match C's "%.9g" byte for byte, since other
// tools compare traces as text.
#include "tools/sim/trace_format.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <random>
#include <string>

namespace {
std::string Real(float value) {
  char out[trace_format::kMaxNumber];
  return std::string(out, trace_format::Real(out, value));
}

std::string Printf(float value) {
  char out[64];
  std::snprintf(out, sizeof out, "%.9g", static_cast<double>(value));
  return out;
}

TEST(TraceFormat, RealsAsTheTraceShowsThem) {
  const struct {
    float value;
    const char* text;
  } cases[] = {
      {-0.0f, "-0"},
      {0.0f, "0"},
      {100.0f, "100"},
      {0.125f, "0.125"},
      {-10000.0f, "-10000"},
      {-100000.0f, "-100000"},
      {0.1f, "0.100000001"},
      {-413.980011f, "-413.980011"},
      {1e-5f, "9.99999975e-06"},
      {0.0001f, "9.99999975e-05"},
      {123456789.0f, "123456792"},
      {1e9f, "1e+09"},
      {-3e10f, "-3.0000001e+10"},
      {0.999999940f, "0.99999994"},
      {8388607.5f, "8388607.5"},
      {std::numeric_limits<float>::denorm_min(), "1.40129846e-45"},
      {std::numeric_limits<float>::max(), "3.40282347e+38"},
      {std::numeric_limits<float>::infinity(), "inf"},
      {-std::numeric_limits<float>::infinity(), "-inf"},
  };
  for (const auto& c : cases) EXPECT_EQ(Real(c.value), c.text) << Printf(c.value);
}

// The fast paths (whole numbers, fractions by integer arithmetic) against the C library over
// random bit patterns and over the coordinates the game produces (small dyadic fractions).
TEST(TraceFormat, RealsMatchPrintfEverywhere) {
  std::mt19937 engine(12345);
  for (int i = 0; i < 300000; ++i) {
    const auto bits = static_cast<uint32_t>(engine());
    float value;
    std::memcpy(&value, &bits, sizeof value);
    if (std::isnan(value)) continue;  // the sign of a NaN is the only freedom printf has
    ASSERT_EQ(Real(value), Printf(value)) << bits;
    const float game = static_cast<float>(static_cast<int32_t>(engine() % 4000000) - 2000000) /
                       static_cast<float>(1 << (engine() % 16));
    ASSERT_EQ(Real(game), Printf(game)) << game;
  }
  // Halfway cases round to even, as printf does on the exact value.
  for (const float tie : {0.5000000125f, 1.00000006f, 2.00000012f, 0.000100000012f}) {
    EXPECT_EQ(Real(tie), Printf(tie));
  }
}

TEST(TraceFormat, ColoursAreEightUpperCaseDigits) {
  char out[trace_format::kMaxNumber];
  EXPECT_EQ(std::string(out, trace_format::Colour(out, 0xAAFFFF11u)), "AAFFFF11");
  EXPECT_EQ(std::string(out, trace_format::Colour(out, 0x00777799u)), "00777799");
  EXPECT_EQ(std::string(out, trace_format::Colour(out, 0u)), "00000000");
}

TEST(TraceFormat, WholeNumbers) {
  char out[trace_format::kMaxNumber];
  EXPECT_EQ(std::string(out, trace_format::Whole(out, 0)), "0");
  EXPECT_EQ(std::string(out, trace_format::Whole(out, -2147483648LL)), "-2147483648");
  EXPECT_EQ(std::string(out, trace_format::Whole(out, std::numeric_limits<int64_t>::min())),
            "-9223372036854775808");
}

TEST(TraceFormat, TextEscapesOnlyCarriageReturnLineFeedAndBackslash) {
  const std::string text = "Skill Up: Level 1!\r+10 Max Hp\nC:\\x\t\"";
  std::string out(2 * text.size(), '?');
  out.resize(static_cast<size_t>(trace_format::Text(out.data(), text) - out.data()));
  EXPECT_EQ(out, "Skill Up: Level 1!\\r+10 Max Hp\\nC:\\\\x\t\"");
}
}  // namespace
