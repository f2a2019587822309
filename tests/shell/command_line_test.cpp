// The game's command line: what each option sets, and every way a command line is refused.
#include "shell/command_line.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

namespace {
using Action = CommandLine::Action;

// File names are tested as booleans here and compared with text in the next test, so an option
// that was not given can be told from one that was.
TEST(CommandLine, NoOptionsRunsWithTheDefaults) {
  const CommandLine parsed = ParseCommandLine({});
  ASSERT_EQ(parsed.What, Action::Run);
  EXPECT_FALSE(parsed.Options.Window);
  EXPECT_FALSE(parsed.Options.Record || parsed.Options.Replay || parsed.Options.Trace);
  EXPECT_FALSE(parsed.Options.Seed);
  EXPECT_FALSE(parsed.Options.Fast || parsed.Options.Mute);
}

TEST(CommandLine, EveryOptionSetsItsField) {
  // Both spellings of a value appear: as the next argument after --replay and --seed, and behind
  // an equals sign for --trace. 4294967295 is the largest seed taken; one more is refused in
  // BadCommandLinesFailWithTheUsage. --fast passes only because --replay is given with it.
  const CommandLine parsed = ParseCommandLine({"--windowed", "--replay", "a.txt", "--fast",
                                               "--trace=t.txt", "--seed", "4294967295", "--mute"});
  ASSERT_EQ(parsed.What, Action::Run) << parsed.Text;
  EXPECT_EQ(parsed.Options.Window, WindowMode::Windowed);
  EXPECT_EQ(parsed.Options.Replay, "a.txt");
  EXPECT_TRUE(parsed.Options.Fast);
  EXPECT_EQ(parsed.Options.Trace, "t.txt");
  EXPECT_EQ(parsed.Options.Seed, 4294967295u);
  EXPECT_TRUE(parsed.Options.Mute);

  // A second command line is needed because --fullscreen and --record exclude options of the
  // first. --rec can only mean --record, while --re would fit --replay as well. Seed 0 is the
  // lower end of the range.
  const CommandLine other = ParseCommandLine({"--fullscreen", "--rec", "r.txt", "--seed=0"});
  ASSERT_EQ(other.What, Action::Run) << other.Text;
  EXPECT_EQ(other.Options.Window, WindowMode::Fullscreen);
  EXPECT_EQ(other.Options.Record, "r.txt");  // a unique abbreviation, as GNU tools take it
  EXPECT_EQ(other.Options.Seed, 0u);

  // --weekly has a parse of its own because it is refused together with --seed or --replay, and
  // both command lines above set a seed.
  const CommandLine board = ParseCommandLine({"--board", "https://b.example/sv", "--weekly"});
  ASSERT_EQ(board.What, Action::Run) << board.Text;
  EXPECT_EQ(board.Options.Board, "https://b.example/sv");
  EXPECT_TRUE(board.Options.Weekly);
}

TEST(CommandLine, HelpAndVersionPrintAndSucceed) {
  for (const auto& args :
       std::vector<std::vector<std::string>>{{"--help"}, {"-h"}, {"--windowed", "--help"}}) {
    const CommandLine parsed = ParseCommandLine(args);
    EXPECT_EQ(parsed.What, Action::Print);
    EXPECT_EQ(parsed.ExitStatus, 0);
    // Searching backwards from position 0 can match only at the very start, so the result is 0 if
    // the text opens with the usage line and npos if anything stands before it.
    EXPECT_EQ(parsed.Text.rfind("Usage: starvolley [OPTION]...\n", 0), 0u) << parsed.Text;
    // Every option and both variables a player or a bug report may need.
    for (const char* named :
         {"--windowed", "--replay", "STARVOLLEY_PRESENT=", "STARVOLLEY_PRESENT_STATS="}) {
      EXPECT_NE(parsed.Text.find(named), std::string::npos) << named;
    }
  }
  const CommandLine version = ParseCommandLine({"--version"});
  EXPECT_EQ(version.What, Action::Print);
  EXPECT_EQ(version.ExitStatus, 0);
  EXPECT_EQ(version.Text, "starvolley 1.0\n");
}

TEST(CommandLine, BadCommandLinesFailWithTheUsage) {
  struct Case {
    std::vector<std::string> Args;
    std::string Says;
  };
  // In "-hx" the valid h comes first, yet the unknown x still fails the whole command line instead
  // of printing the help. The last case is 104 characters long and starts with an escape
  // character: the message must show that as '?' and cut the rest short, so an argument cannot
  // control the terminal or flood it.
  const Case cases[] = {
      {{"--bogus"}, "unrecognized option '--bogus'"},
      {{"-x"}, "unrecognized option '-x'"},
      {{"--windowed=yes"}, "unrecognized option '--windowed=yes'"},
      // A long option that has a letter too is named as written, not by its letter.
      {{"--help=1"}, "unrecognized option '--help=1'"},
      {{"--vers=x"}, "unrecognized option '--vers=x'"},
      {{"-hx"}, "unrecognized option '-x'"},
      {{"--record"}, "option '--record' needs a value"},
      {{"--seed"}, "option '--seed' needs a value"},
      {{"--seed", "-1"}, "--seed needs a whole number"},
      {{"--seed", "4294967296"}, "--seed needs a whole number"},
      {{"--seed", "12x"}, "--seed needs a whole number"},
      {{"--seed", "+5"}, "--seed needs a whole number"},
      {{"--seed", ""}, "--seed needs a whole number"},
      {{"--record", "a", "--replay", "b"}, "--record and --replay exclude each other"},
      {{"--fast"}, "--fast needs --replay"},
      {{"--windowed", "--fullscreen"}, "--windowed and --fullscreen exclude each other"},
      {{"--trace="}, "a file name may not be empty"},
      {{"level5"}, "unexpected argument 'level5'"},
      {{"--board", "ftp://x"}, "--board needs an http:// or https:// address"},
      {{"--board"}, "option '--board' needs a value"},
      {{"--weekly", "--seed", "5"}, "--weekly plays the board's seed"},
      {{"--weekly", "--replay", "r"}, "--weekly plays the board's seed"},
      {{"\x1b[2J" + std::string(100, 'x')},
       "unexpected argument '?[2Jxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx...'"},
  };
  for (const Case& c : cases) {
    const CommandLine parsed = ParseCommandLine(c.Args);
    EXPECT_EQ(parsed.What, Action::Fail) << c.Says;
    EXPECT_EQ(parsed.ExitStatus, 2) << c.Says;
    // Only a part is searched for, because the usage follows the reason in the same text.
    EXPECT_NE(parsed.Text.find(c.Says), std::string::npos) << parsed.Text;
    EXPECT_NE(parsed.Text.find("Usage: starvolley"), std::string::npos) << parsed.Text;
  }
}

// Named for two jobs, a file would be destroyed: the trace would replace the recording it replays.
TEST(CommandLine, OneFileForTwoJobsIsOneLineAndStatusTwo) {
  // The process id in the name keeps test runs that share the temporary folder apart.
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("sv_command_line_" + std::to_string(getpid()));
  std::filesystem::create_directories(dir);
  const std::string recording = (dir / "run.rec").string();
  std::ofstream(recording) << "# starvolley recording: seed 1\n";
  // The link's name differs from the recording's, so comparing the two names as text would not
  // find that they are one file.
  std::filesystem::create_symlink(recording, dir / "link.rec");
  // In the last case new.rec does not exist yet, so there is no file to identify on disk; the
  // clash has to be found by resolving the "." in the path.
  const std::vector<std::string> refused[] = {
      {"--replay", recording, "--trace", recording},
      {"--replay", recording, "--trace", (dir / "link.rec").string()},
      {"--record", (dir / "new.rec").string(), "--trace", (dir / "." / "new.rec").string()},
  };
  for (const auto& args : refused) {
    const CommandLine parsed = ParseCommandLine(args);
    EXPECT_EQ(parsed.What, Action::Fail) << args[3];
    EXPECT_EQ(parsed.ExitStatus, 2);
    // The whole text is compared, so this refusal comes without the usage. It quotes the first
    // option's file as it was typed, even where --trace reached it through a link.
    EXPECT_EQ(parsed.Text, "starvolley: " + args[0] + " and --trace name the same file, " +
                               args[1] + "; give each a file of its own\n");
  }
  EXPECT_EQ(ParseCommandLine({"--replay", recording, "--trace", (dir / "t").string()}).What,
            Action::Run);
  // The same name twice is accepted here: /dev/null keeps nothing, so neither output can destroy
  // the other.
  EXPECT_EQ(ParseCommandLine({"--record", "/dev/null", "--trace", "/dev/null"}).What, Action::Run);
  std::filesystem::remove_all(dir);
}

// A game played again writes numbered files: a later game's file of one option must never be a
// file another option names, whatever the spelling; names that only look alike pass.
TEST(CommandLine, NamesWhoseNumberedFormsClashAreRefused) {
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("sv_numbered_" + std::to_string(getpid()));
  std::filesystem::create_directories(dir);
  const std::string d = dir.string() + "/";
  std::ofstream(d + "old-2.rec") << "# starvolley recording: seed 1\n";
  // A later game's number goes before the extension, or at the end without one: game 2 turns g.rec
  // into g-2.rec and g into g-2. The first game keeps the plain name and numbers have no leading
  // zero, so g-1.rec and g-02.rec clash with nothing. A different extension or folder keeps names
  // apart too.
  const struct {
    std::vector<std::string> args;
    const char* refusal;  // nullptr: runs
  } cases[] = {
      {{"--record", d + "g-2.rec", "--trace", d + "g.rec"},
       "--trace @g.rec would write game 2's trace into @g-2.rec, the file --record names"},
      {{"--record", d + "g.rec", "--trace", d + "g-13.rec"},
       "--record @g.rec would write game 13's recording into @g-13.rec, the file --trace names"},
      {{"--record", d + "g", "--trace", d + "./g-2"},
       "--record @g would write game 2's recording into @./g-2, the file --trace names"},
      {{"--replay", d + "old-2.rec", "--trace", d + "old.rec"},
       "--trace @old.rec would write game 2's trace into @old-2.rec, the file --replay names"},
      {{"--record", d + "g.rec", "--trace", d + "g.trace"}, nullptr},
      {{"--record", d + "g-2.rec", "--trace", d + "g-2.trace"}, nullptr},
      {{"--record", d + "g.rec", "--trace", d + "g-02.rec"}, nullptr},
      {{"--record", d + "g.rec", "--trace", d + "g-1.rec"}, nullptr},
      {{"--record", d + "a/g.rec", "--trace", d + "b/g-2.rec"}, nullptr},
  };
  for (const auto& c : cases) {
    const CommandLine parsed = ParseCommandLine(c.args);
    if (!c.refusal) {
      EXPECT_EQ(parsed.What, Action::Run) << parsed.Text;
      continue;
    }
    std::string expected = c.refusal;
    // The table writes '@' for the test's folder, whose name is known only at run time. The rest
    // of each path stays as typed, so "./g-2" is expected back unchanged.
    for (size_t at; (at = expected.find('@')) != std::string::npos;) expected.replace(at, 1, d);
    EXPECT_EQ(parsed.ExitStatus, 2);
    EXPECT_EQ(parsed.Text, "starvolley: " + expected + "; give each a name of its own\n");
  }
  std::filesystem::remove_all(dir);
}

TEST(CommandLine, EachParseStartsAfresh) {
  // getopt keeps its place in globals; a failed parse must not leak into the next.
  EXPECT_EQ(ParseCommandLine({"--bogus", "--mute"}).What, Action::Fail);
  // --mute is now the first argument, where --bogus stood before. If getopt went on from a place
  // after that one, it would skip --mute and the option would stay unset.
  const CommandLine parsed = ParseCommandLine({"--mute"});
  EXPECT_EQ(parsed.What, Action::Run);
  EXPECT_TRUE(parsed.Options.Mute);
}
}  // namespace
