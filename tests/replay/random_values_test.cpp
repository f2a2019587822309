// The random file parser: values in [0, 1) as 32-bit reals, and the message for each fault.
#include "replay/random_values.h"

#include <gtest/gtest.h>

#include <string>

#include "replay/file_error.h"

namespace {
// The values are split by a space, by a line feed with a tab, and by a carriage return with a line
// feed, and the last one ends the text with no line end. A leading dot, an exponent and a plus
// sign are accepted.
TEST(RandomValues, NumbersSeparatedByAnyWhiteSpace) {
  const auto values = ParseRandomValues("0.5 0.25\n\t0 .75\r\n1e-3 +0.125 0.99999997", "r.txt");
  const std::vector<float> expected = {0.5f, 0.25f, 0.0f, 0.75f, 0.001f, 0.125f, 0.99999994f};
  EXPECT_EQ(values, expected);  // 0.99999997 is nearest to the float just below 1
}

// The range check sees the value after rounding to 32 bits. Halfway between 0.99999994 and 1 is
// about 0.9999999702, so 0.99999997 rounds down and passes, while 0.99999998 becomes 1 and is
// refused.
TEST(RandomValues, BadFilesNameTheFileTheLineAndTheFault) {
  const struct {
    const char* text;
    const char* message;
  } cases[] = {
      {"", "r.txt:1: no values; at least one is needed"},
      {"\n \n\n", "r.txt:3: no values; at least one is needed"},
      {"0.5\n0.5 x\n", "r.txt:2: \"x\" is not a decimal number"},
      {"0x0.8\n", "r.txt:1: \"0x0.8\" is not a decimal number"},
      {"nan\n", "r.txt:1: \"nan\" is not a decimal number"},
      {"0.5,0.25\n", "r.txt:1: \"0.5,0.25\" is not a decimal number"},
      {"1e\n", "r.txt:1: \"1e\" is not a decimal number"},
      // What the file holds is quoted short and printable.
      {"0.5\x1b[2J\n", "r.txt:1: \"0.5?[2J\" is not a decimal number"},
      {"1.00000000000000000000000000000000000000000000000000\n",
       "r.txt:1: \"1.00000000000000000000000000000000000000...\" is 1 as a 32-bit real, outside "
       "[0, "
       "1)"},
      {"0.1\n\n1\n", "r.txt:3: \"1\" is 1 as a 32-bit real, outside [0, 1)"},
      {"0.99999998\n", "r.txt:1: \"0.99999998\" is 1 as a 32-bit real, outside [0, 1)"},
      {"-0.5\n", "r.txt:1: \"-0.5\" is -0.5 as a 32-bit real, outside [0, 1)"},
      {"1e40\n", "r.txt:1: \"1e40\" is inf as a 32-bit real, outside [0, 1)"},
  };
  for (const auto& c : cases) {
    try {
      ParseRandomValues(c.text, "r.txt");
      ADD_FAILURE() << "accepted: " << c.text;
    } catch (const FileError& e) {
      // Building a std::string makes this compare characters; two char pointers would be compared
      // by address.
      EXPECT_EQ(std::string(e.what()), c.message);
    }
  }
}
}  // namespace
