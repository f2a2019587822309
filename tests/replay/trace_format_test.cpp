// The trace's number and text formats: reals must match C's "%.9g" byte for byte, since other
// tools compare traces as text.
#include "replay/trace_format.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "replay/real_text_cache.h"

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

// Every class of value a real can hold, each against the C library itself.
TEST(TraceFormat, EveryValueClassMatchesPrintf) {
  using Limits = std::numeric_limits<float>;
  const float cases[] = {0.0f,
                         -0.0f,
                         Limits::denorm_min(),
                         -Limits::denorm_min(),
                         Limits::min() - Limits::denorm_min(),  // the largest subnormal
                         3 * Limits::denorm_min(),
                         1e-40f,
                         -2.5e-39f,
                         Limits::min(),
                         -Limits::min(),
                         1e-38f,
                         -1e-38f,
                         1e38f,
                         -1e38f,
                         Limits::max(),
                         -Limits::max(),
                         Limits::infinity(),
                         -Limits::infinity(),
                         Limits::quiet_NaN(),
                         16777216.0f,
                         16777218.0f,
                         -16777220.0f,
                         33554436.0f,
                         999999936.0f,
                         1e9f,
                         4294967296.0f,
                         1e10f,
                         1e15f,
                         1e20f,
                         0.099999994f,
                         0.00010000001f,
                         9.9999990e-5f,
                         1.0f - Limits::epsilon() / 2,
                         1.0f + Limits::epsilon(),
                         8388608.5f,
                         8388607.75f,
                         0.708736598f,
                         1.0f / 3.0f,
                         -123.456f,
                         5e-5f,
                         65504.0f};
  for (const float value : cases) EXPECT_EQ(Real(value), Printf(value)) << Printf(value);
}

// An even sweep over the whole range of bit patterns, both signs, every exponent.
TEST(TraceFormat, RealsMatchPrintfAcrossAllBitPatterns) {
  for (uint64_t bits = 0; bits <= 0xFFFFFFFFu; bits += 4093) {
    const auto pattern = static_cast<uint32_t>(bits);
    float value;
    std::memcpy(&value, &pattern, sizeof value);
    if (std::isnan(value)) continue;
    ASSERT_EQ(Real(value), Printf(value)) << pattern;
  }
}

// The cache gives what it was given: values that repeat, collide in a slot and come back, -0
// beside +0, and texts too long to be kept.
TEST(TraceFormat, CachedRealsAreTheSameText) {
  RealTextCache cache;
  std::mt19937 engine(777);
  std::vector<float> pool;
  for (int i = 0; i < 6000; ++i) {  // more values than slots, so slots are taken over
    const auto bits = static_cast<uint32_t>(engine());
    float value;
    std::memcpy(&value, &bits, sizeof value);
    pool.push_back(i % 3 == 0 ? value
                              : static_cast<float>(static_cast<int>(engine() % 2001) - 1000) / 8);
  }
  pool.push_back(0.0f);
  pool.push_back(-0.0f);
  pool.push_back(std::numeric_limits<float>::quiet_NaN());
  for (int i = 0; i < 200000; ++i) {
    const float value = pool[engine() % pool.size()];
    char out[trace_format::kMaxNumber];
    ASSERT_EQ(std::string(out, cache.Real(out, value)), Printf(value)) << Printf(value);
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
