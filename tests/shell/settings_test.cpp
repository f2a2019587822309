// Settings survive a save and a load; a missing, damaged or unreadable file, or a value that
// makes no sense, gives the defaults and a clear warning, never a failure.
#include "shell/settings.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <random>

#include "temp_folder.h"

namespace {
// The window, sound, mouse and replay values all differ from their defaults, so one that Save
// leaves out or Load skips would come back as the default and fail the comparison. The
// initialisers follow the order of the struct, not of the file: 125, 7 and 60 are the mouse's
// speed, the runs kept and the music's volume.
TEST(SettingsTest, SaveThenLoadGivesTheSameSettings) {
  const TempFolder temp;
  CaughtWarnings warnings;
  // Neither folder of this path exists yet, so Save has to make both.
  SettingsStore store(temp.Path("config/starvolley"), warnings.Sink());
  const Settings changed{WindowMode::Windowed,    35,   true, false, 125, 7, 60, 1000, 700,
                         "http://127.0.0.1:8080", "Ace"};
  ASSERT_TRUE(store.Save(changed));
  EXPECT_EQ(store.Load(), changed);
  // The whole file is compared, comments and order included, so any change to what Save writes has
  // to be made here too.
  EXPECT_EQ(ReadTestFile(store.Path()),
            "; Starvolley settings, rewritten by the game when they change.\n"
            "[window]\n"
            "; fullscreen or windowed\n"
            "mode = windowed\n"
            "; the window's size out of full screen, as last left (0: fitted to the desktop)\n"
            "width = 1000\n"
            "height = 700\n"
            "\n"
            "[sound]\n"
            "; 0 to 100\n"
            "volume = 35\n"
            "mute = true\n"
            "music = false\n"
            "; the music's own level under the volume, 0 to 100\n"
            "music_volume = 60\n"
            "\n"
            "[mouse]\n"
            "; per cent of the mouse's own motion, 25 to 400 in steps of 25\n"
            "speed = 125\n"
            "\n"
            "[replays]\n"
            "; recent games kept as recordings in the state folder, 0 to 50 (0: none)\n"
            "keep-runs = 7\n"
            "\n"
            "[board]\n"
            "; a score board to offer each lost game to, http://HOST[:PORT]; empty: none, and\n"
            "; nothing leaves this machine\n"
            "board = http://127.0.0.1:8080\n"
            "; your name on the board; empty: your login name\n"
            "name = Ace\n");
  EXPECT_TRUE(warnings.Lines.empty());
}

// Having no settings yet is normal, so it gives no warning. A store without a folder reports the
// failed save through the return value alone.
TEST(SettingsTest, AMissingFileOrNoFolderIsTheDefaultsWithoutAWord) {
  const TempFolder temp;
  CaughtWarnings warnings;
  EXPECT_EQ(SettingsStore(temp.Path("nothing/here"), warnings.Sink()).Load(), Settings{});
  SettingsStore nowhere("", warnings.Sink());
  EXPECT_EQ(nowhere.Load(), Settings{});
  EXPECT_FALSE(nowhere.Save(Settings{}));
  EXPECT_TRUE(warnings.Lines.empty());
}

// Each case puts something different where settings.ini belongs. The warning is compared in full,
// so the reason given must be the right one and not just any failure.
TEST(SettingsTest, ADamagedOrUnreadableFileIsOneWarningAndTheDefaults) {
  struct DamageCase {
    std::string Name;
    std::function<void(const std::string& path)> Make;
    std::string Warning;  // after "PATH: "
  };
  // A fixed seed gives the same junk on every run, so a failure can be repeated.
  std::mt19937 random(12);
  std::string junk(3000, '\0');
  for (char& c : junk) c = static_cast<char>(random());
  // Opening a FIFO to read normally blocks until a writer comes, so a load that did not check the
  // file's type could hang here instead of failing. The huge file is 1048576 spaces: only its size
  // is wrong with it. The last case has no usable line at all, hence "using the default settings"
  // and not "the other lines are used" as in the next test.
  const DamageCase cases[] = {
      {"binary junk", [&](const std::string& p) { WriteTestFile(p, junk); },
       "is not a text file; using the default settings"},
      {"a folder", [](const std::string& p) { mkdir(p.c_str(), 0700); },
       "is a directory; using the default settings"},
      {"a FIFO", [](const std::string& p) { mkfifo(p.c_str(), 0600); },
       "is not a regular file; using the default settings"},
      {"a huge file", [](const std::string& p) { WriteTestFile(p, std::string(1 << 20, ' ')); },
       "is larger than 65536 bytes; using the default settings"},
      {"text that is not INI", [](const std::string& p) { WriteTestFile(p, "hello\nworld\n"); },
       "line 1 is not \"key = value\" or [section]; using the default settings"},
  };
  for (const DamageCase& c : cases) {
    // A new folder for each case, since all of them create the same settings.ini.
    const TempFolder temp;
    const std::string path = temp.Path("settings.ini");
    c.Make(path);
    CaughtWarnings warnings;
    EXPECT_EQ(SettingsStore(temp.Path(), warnings.Sink()).Load(), Settings{}) << c.Name;
    ASSERT_EQ(warnings.Lines.size(), 1u) << c.Name;
    EXPECT_EQ(warnings.Lines[0], path + ": " + c.Warning) << c.Name;
  }
}

// Good lines stand on both sides of the damage, with values other than the defaults (volume 80,
// mute false). Volume 20 shows that what came before is kept, and mute that reading goes on
// afterwards.
TEST(SettingsTest, ADamagedLineKeepsTheGoodLinesAroundIt) {
  struct LineCase {
    std::string Text;
    std::string Warning;
  };
  // In the second case "; " and 197 x's make 199 characters before "volume = 3". Were the line
  // split there, the volume would end as 3 and not 20.
  const LineCase cases[] = {
      {"[sound]\nvolume = 20\n@@@ torn line\nmute = yes\n",
       "s.ini: line 3 is not \"key = value\" or [section]; the other lines are used"},
      // A line too long for the parser's buffer must not be split into entries: libinih alone
      // would read the end of this comment, after its first 199 characters, as "volume = 3".
      {"[sound]\nvolume = 20\n; " + std::string(197, 'x') + "volume = 3\nmute = yes\n",
       "s.ini: line 3 is longer than 197 characters; the other lines are used"},
  };
  for (const LineCase& c : cases) {
    CaughtWarnings warnings;
    const Settings settings = ParseSettings(c.Text, "s.ini", warnings.Sink());
    EXPECT_EQ(settings.Volume, 20);
    EXPECT_TRUE(settings.Mute);
    // Comparing the whole list also rules out a second warning for the same line.
    EXPECT_EQ(warnings.Lines, std::vector<std::string>{c.Warning});
  }
}

// Each text holds a single bad entry, and the result is compared with a whole default Settings, so
// a rejected value may not disturb any other field either.
TEST(SettingsTest, AValueThatMakesNoSenseFallsBackToItsDefaultWithAWarning) {
  struct ValueCase {
    std::string Text;
    std::string Warning;
  };
  // Numbers must be whole to their last character: a parser that stops at the first non-digit
  // would take "1e9" as 1. The twenty nines overflow 64 bits and must be refused, not wrapped into
  // range. The escape character in the music case is shown as "?", so a value from the file cannot
  // send control codes to a terminal. For the mouse, 130 is in range but off the steps of 25,
  // while 425 is on a step but above 400.
  const ValueCase cases[] = {
      {"[sound]\nvolume = 1e9", "volume \"1e9\" is not a whole number from 0 to 100; using 80"},
      {"[sound]\nvolume = -5", "volume \"-5\" is not a whole number from 0 to 100; using 80"},
      {"[sound]\nvolume = loud", "volume \"loud\" is not a whole number from 0 to 100; using 80"},
      {"[sound]\nvolume = 101", "volume \"101\" is not a whole number from 0 to 100; using 80"},
      {"[sound]\nvolume = 99999999999999999999",
       "volume \"99999999999999999999\" is not a whole number from 0 to 100; using 80"},
      {"[sound]\nvolume =", "volume \"\" is not a whole number from 0 to 100; using 80"},
      {"[sound]\nmute = maybe", "mute \"maybe\" is not true or false; using false"},
      {"[sound]\nmusic_volume = 120",
       "music_volume \"120\" is not a whole number from 0 to 100; using 100"},
      {"[sound]\nmusic = \x1b[31m", "music \"?[31m\" is not true or false; using true"},
      {"[window]\nmode = 0x0", "mode \"0x0\" is not fullscreen or windowed; using fullscreen"},
      {"[window]\nwidth = -1",
       "width \"-1\" is not a whole number from 0 to 65535; using 0 (fitted to the desktop)"},
      {"[window]\nheight = 1e6",
       "height \"1e6\" is not a whole number from 0 to 65535; using 0 (fitted to the desktop)"},
      // The mouse's speed keeps to the menu's steps, which are the only ones it offers.
      {"[mouse]\nspeed = 130",
       "speed \"130\" is not a whole number from 25 to 400 in steps of 25; using 100"},
      {"[mouse]\nspeed = 0",
       "speed \"0\" is not a whole number from 25 to 400 in steps of 25; using 100"},
      {"[mouse]\nspeed = 425",
       "speed \"425\" is not a whole number from 25 to 400 in steps of 25; using 100"},
      // No more runs are kept than "last-50" can name.
      {"[replays]\nkeep-runs = 51",
       "keep-runs \"51\" is not a whole number from 0 to 50; using 50"},
      {"[replays]\nkeep-runs = off",
       "keep-runs \"off\" is not a whole number from 0 to 50; using 50"},
  };
  for (const ValueCase& c : cases) {
    CaughtWarnings warnings;
    EXPECT_EQ(ParseSettings(c.Text, "s.ini", warnings.Sink()), Settings{}) << c.Text;
    EXPECT_EQ(warnings.Lines, std::vector<std::string>{"s.ini: " + c.Warning}) << c.Text;
  }
}

// One torn line and 5000 bad volumes make 5001 warnings: three are shown and the other 4998 become
// a count in a fourth line.
TEST(SettingsTest, AFileFullOfBadLinesIsAFewWarningsAndACountOfTheRest) {
  const TempFolder temp;
  const std::string path = temp.Path("settings.ini");
  std::string text = "@@@ torn\n[sound]\n";
  // The text comes to about 45000 bytes, under the limit of 65536, so the file is read and not
  // refused for its size.
  for (int i = 0; i < 5000; ++i) text += "volume=x\n";
  WriteTestFile(path, text + "mute = yes\n");
  CaughtWarnings warnings;
  const Settings settings = SettingsStore(temp.Path(), warnings.Sink()).Load();
  // The last line still takes effect: once warnings are no longer shown, parsing goes on.
  EXPECT_TRUE(settings.Mute);
  const std::string badVolume =
      path + ": volume \"x\" is not a whole number from 0 to 100; using 80";
  EXPECT_EQ(warnings.Lines,
            (std::vector<std::string>{
                path + ": line 1 is not \"key = value\" or [section]; the other lines are used",
                badVolume, badVolume, path + ": 4998 more warnings not shown"}));
}

// Covers what an editor or a person may leave in the file: a UTF-8 byte order mark, CRLF line
// ends, capitals in sections, keys and values, a comment after a value, no spaces around "=", and
// on/no for true/false. Volume 0 is the lowest value allowed, not a missing one. The unknown key
// and section raise no warning.
TEST(SettingsTest, ValuesAreReadLiberallyAndUnknownKeysIgnoredQuietly) {
  CaughtWarnings warnings;
  const Settings settings = ParseSettings(
      "\xEF\xBB\xBF; a hand-edited file\r\n[Window]\r\nMode = Windowed ; my choice\r\n"
      "[sound]\nvolume=0\nmute = ON\nmusic = no\nreverb = 3\n[future]\nshader = crt\n",
      "s.ini", warnings.Sink());
  EXPECT_EQ(settings, (Settings{WindowMode::Windowed, 0, true, false}));
  EXPECT_TRUE(warnings.Lines.empty());
}

// Both saves report failure to the caller, but only the first one warns, so a game that saves
// often does not repeat itself.
TEST(SettingsTest, AnUnwritableFolderIsOneWarningForTheWholeRun) {
  const TempFolder temp;
  // A folder under a regular file cannot be made, even by root (chmod would not stop root).
  WriteTestFile(temp.Path("x"), "");
  CaughtWarnings warnings;
  SettingsStore store(temp.Path("x/y"), warnings.Sink());
  EXPECT_FALSE(store.Save(Settings{}));
  EXPECT_FALSE(store.Save(Settings{WindowMode::Windowed}));
  // The windowed mode of the failed save is not remembered by the store: Load goes by the disk,
  // finds no file, and adds no warning of its own.
  EXPECT_EQ(store.Load(), Settings{});
  EXPECT_EQ(warnings.Lines,
            std::vector<std::string>{"settings not saved to " + temp.Path("x/y/settings.ini") +
                                     ": cannot create its folder " + temp.Path("x/y") +
                                     ": Not a directory"});
}
}  // namespace
