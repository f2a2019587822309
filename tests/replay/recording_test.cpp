// The recording line: written and read back, the strict form of its seed, the files of the
// games after the first.
#include "replay/recording.h"

#include <gtest/gtest.h>

#include <string>

#include "replay/file_error.h"

namespace {
// This overload hides the two-argument FrameLine from ordinary lookup; the inner call still finds
// it through the type of input. Its result bounds the string, so the buffer needs no terminating
// zero.
std::string FrameLine(const FrameInput& input) {
  char line[kFrameLineBytes];
  return std::string(line, FrameLine(input, line));
}

TEST(Recording, WrittenLinesReadBack) {
  const FrameInput frames[] = {{-3, 12, true, false, false}, {0, 0, false, true, true}};
  // The seeds include both ends of the unsigned 32-bit range.
  for (const uint32_t seed : {0u, 7u, 4294967295u}) {
    const std::string text = RecordingLine(seed) + FrameLine(frames[0]) + FrameLine(frames[1]);
    const Recording read = ParseRecording(text, "r");
    EXPECT_EQ(read.Seed, seed);
    ASSERT_EQ(read.Frames.size(), 2u);
    EXPECT_EQ(read.Frames[0], frames[0]);
    EXPECT_EQ(read.Frames[1], frames[1]);
  }
  // The exact text is pinned as well, because the round trip above would still pass if writer and
  // parser changed together.
  EXPECT_EQ(RecordingLine(42), "# starvolley recording: seed 42\n");
  EXPECT_EQ(FrameLine(frames[0]), "-3 12 1 0 0\n");
}

TEST(Recording, OnlyTheFirstLineCountsAndOtherCommentsAreNoSeed) {
  EXPECT_FALSE(ParseRecording("0 0 0 0 0\n", "r").Seed);
  EXPECT_FALSE(ParseRecording("# a script\n# starvolley recording: seed 5\n", "r").Seed);
  EXPECT_FALSE(ParseRecording("#starvolley recording: seed 5\n", "r").Seed);
  EXPECT_EQ(ParseRecording("# starvolley recording: seed 5\r\n1 2 0 0 0", "r").Seed, 5u);
}

// Once the first line starts like a recording line, a fault in the rest is an error, not a
// comment. The seed must be plain decimal digits with no sign, leading zero or trailing space, and
// 4294967296 is one too large.
TEST(Recording, MalformedRecordingLineNamesFileAndLine) {
  for (const char* line :
       {"# starvolley recording:", "# starvolley recording: seed", "# starvolley recording: seed ",
        "# starvolley recording: seed -1", "# starvolley recording: seed +1",
        "# starvolley recording: seed 07", "# starvolley recording: seed 4294967296",
        "# starvolley recording: seed 5 ", "# starvolley recording:  seed 5",
        "# starvolley recording: Seed 5", "# starvolley recording: seed 0x10"}) {
    try {
      ParseRecording(std::string(line) + "\n0 0 0 0 0\n", "rec.txt");
      ADD_FAILURE() << line;
    } catch (const FileError& e) {
      // Searching backwards from position 0 can match only at the start, so this checks the prefix
      // and leaves the rest of the message free.
      EXPECT_EQ(std::string(e.what()).rfind("rec.txt:1: a recording's first line is", 0), 0u)
          << e.what();
    }
  }
}

TEST(Recording, TruncatedFrameIsTheScriptsError) {
  try {
    ParseRecording("# starvolley recording: seed 1\n0 0 0 0 0\n5 -3 1", "rec.txt");
    ADD_FAILURE();
  } catch (const FileError& e) {
    EXPECT_EQ(std::string(e.what()),
              "rec.txt:3: expected 5 whole numbers (dx dy b0 b1 esc), found 3");
  }
}

// The first game keeps its path. Later numbers go before the last extension of the file name
// alone, so neither the dot in dir.d nor the leading dot of .hidden starts an extension.
TEST(Recording, LaterGamesGoBesideTheFirst) {
  const struct {
    const char* path;
    int n;
    const char* expected;
  } cases[] = {
      {"run.rec", 1, "run.rec"},
      {"run.rec", 2, "run-2.rec"},
      {"run", 3, "run-3"},
      {"dir.d/run", 2, "dir.d/run-2"},
      {"dir/.hidden", 2, "dir/.hidden-2"},
      {"a/b.c.txt", 12, "a/b.c-12.txt"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(GameFileName(c.path, c.n), c.expected) << c.path;
    // And read back from the name alone.
    EXPECT_EQ(GameNumberInName(c.expected), c.n > 1 ? std::optional<int>(c.n) : std::nullopt)
        << c.expected;
  }
  // A suffix counts only if GameFileName could have made it: 1 is never written, 02 has a leading
  // zero, and 9999999999 does not fit an int.
  for (const char* plain : {"run-1.rec", "run-02.rec", "run-.rec", "run-x2.rec", "r-2.d/run",
                            "run-9999999999.rec", "-"}) {
    EXPECT_EQ(GameNumberInName(plain), std::nullopt) << plain;
  }
}
}  // namespace
