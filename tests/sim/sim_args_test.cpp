// The simulator's command line: what is accepted and what is a bad command line.
#include "tools/sim/sim_args.h"

#include <gtest/gtest.h>

#include "tools/sim/sim_errors.h"

namespace {
using Args = std::vector<std::string>;

TEST(SimArgs, DefaultsAndEveryOption) {
  // --input is the one option that must be given. Its "-" is taken as a value, not as the start of
  // another option, and Trace falls back to the same "-".
  const SimArgs least = ParseSimArgs({"--input", "-"});
  EXPECT_EQ(least.Input, "-");
  EXPECT_EQ(least.Trace, "-");
  EXPECT_FALSE(least.Rnd || least.Seed || least.Frames);

  // The options come in another order than in the other calls, since order must not matter.
  const SimArgs all =
      ParseSimArgs({"--frames", "0", "--trace", "t.txt", "--seed", "42", "--input", "s.txt"});
  EXPECT_EQ(all.Input, "s.txt");
  EXPECT_EQ(all.Trace, "t.txt");
  EXPECT_EQ(all.Seed, 42u);
  EXPECT_EQ(all.Frames, 0);

  EXPECT_EQ(ParseSimArgs({"--input", "s", "--rnd", "r"}).Rnd, "r");
  EXPECT_EQ(ParseSimArgs({"--input", "s", "--seed", "4294967295"}).Seed, 4294967295u);
  // A negative seed wraps modulo 2^32: 4294967296 - 1 = 4294967295, the same seed as in the check
  // above.
  EXPECT_EQ(ParseSimArgs({"--input", "s", "--seed", "-1"}).Seed, 4294967295u);
  EXPECT_EQ(ParseSimArgs({"--input", "s", "--seed", "+7"}).Seed, 7u);
}

TEST(SimArgs, BadCommandLines) {
  // The number rows sit at the edges of what is accepted: 4294967296 is one above the largest
  // seed, and --frames refuses the -1 that --seed would wrap.
  const Args cases[] = {
      {},
      {"--trace", "t"},
      {"--input"},
      {"--input", "a", "--input", "b"},
      {"--input", "a", "--rnd", "r", "--seed", "1"},
      {"--input", "a", "--frames", "-1"},
      {"--input", "a", "--frames", "ten"},
      {"--input", "a", "--frames", ""},
      {"--input", "a", "--seed", "4294967296"},
      {"--input", "a", "--seed", "1.5"},
      // One sign at most: "+-1" is no number, not -1 taken modulo 2^32.
      {"--input", "a", "--seed", "+-1"},
      {"--input", "a", "--seed", "-+1"},
      {"--input", "a", "--frames", "+-0"},
      {"--input", "a", "extra"},
      {"--input", "a", "--verbose"},
      {"-i", "a"},
      // The result is the recording's own: no other seed, values or length, and stdout is its.
      {"--input", "a", "--result", "--seed", "1"},
      {"--input", "a", "--result", "--rnd", "r"},
      {"--input", "a", "--result", "--frames", "10"},
      {"--input", "a", "--result", "--trace", "-"},
      {"--input", "a", "--result", "--result"},
  };
  for (const Args& args : cases) {
    // The printed arguments are what identifies the failing row.
    EXPECT_THROW(ParseSimArgs(args), UsageError) << ::testing::PrintToString(args);
  }
}

TEST(SimArgs, ResultTakesNoValueAndATraceOnlyWhenNamed) {
  const SimArgs alone = ParseSimArgs({"--result", "--input", "r.rec"});
  EXPECT_TRUE(alone.Result);
  // Trace is "-" by default, so its value alone cannot tell a named "--trace -" from none. This
  // flag can, and --result refuses the named one.
  EXPECT_FALSE(alone.TraceGiven);
  const SimArgs traced = ParseSimArgs({"--input", "r.rec", "--result", "--trace", "t"});
  EXPECT_TRUE(traced.Result && traced.TraceGiven);
}

TEST(SimArgs, HelpAndVersionNeedNothingElse) {
  // Accepted without --input, which any ordinary run must have.
  EXPECT_TRUE(ParseSimArgs({"--help"}).Help);
  EXPECT_TRUE(ParseSimArgs({"--input", "a", "--version"}).Version);
  // Asked for help, nothing after it is judged.
  EXPECT_TRUE(ParseSimArgs({"--help", "--bogus"}).Help);
  EXPECT_EQ(SimVersion(), "starvolley-sim 1.0\n");
  // rfind with position 0 can match only at the very start, so the help has to open with the usage
  // text.
  EXPECT_EQ(SimHelp().rfind(kUsage, 0), 0u);
}
}  // namespace
