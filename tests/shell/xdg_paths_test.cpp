// The save folders follow the XDG base-directory rules, with the environment passed in.
#include "shell/xdg_paths.h"

#include <gtest/gtest.h>

#include <map>

#include "temp_folder.h"

namespace {
// Stands in for the process environment when the tests call FindSaveFolders. The returned lambda
// owns a copy of the map, and it reports an absent name as nullopt but an empty value as "", two
// cases the table below checks separately.
EnvironmentLookup Environment(std::map<std::string, std::string> values) {
  return [values](const std::string& name) -> std::optional<std::string> {
    const auto found = values.find(name);
    if (found == values.end()) return std::nullopt;
    return found->second;
  };
}

struct FolderCase {
  std::map<std::string, std::string> Environment;
  std::string Config;
  std::string State;
  // Lines the sink must have caught. Losing both folders still counts as 1, not one per folder.
  std::size_t Warnings;
};

TEST(XdgPathsTest, FoldersFollowTheBaseDirectoryRules) {
  // Two rows guard the joining of paths: "/cfg/" must give "/cfg/starvolley" and a HOME of "/"
  // must give "/.config/starvolley", neither with a doubled slash.
  const FolderCase cases[] = {
      {{{"HOME", "/home/ann"}},
       "/home/ann/.config/starvolley",
       "/home/ann/.local/state/starvolley",
       0},
      {{{"HOME", "/home/ann"}, {"XDG_CONFIG_HOME", "/cfg/"}, {"XDG_STATE_HOME", "/st"}},
       "/cfg/starvolley",
       "/st/starvolley",
       0},
      // Empty and relative values are not XDG folders at all: the fallback under HOME is used.
      {{{"HOME", "/home/ann"}, {"XDG_CONFIG_HOME", ""}, {"XDG_STATE_HOME", "rel/state"}},
       "/home/ann/.config/starvolley",
       "/home/ann/.local/state/starvolley",
       0},
      {{{"XDG_CONFIG_HOME", "/cfg"}}, "/cfg/starvolley", "", 1},
      {{{"XDG_STATE_HOME", "/st"}}, "", "/st/starvolley", 1},
      {{}, "", "", 1},
      {{{"HOME", ""}}, "", "", 1},
      {{{"HOME", "relative/home"}}, "", "", 1},
      {{{"HOME", "/"}}, "/.config/starvolley", "/.local/state/starvolley", 0},
  };
  for (const FolderCase& c : cases) {
    // A fresh catcher for each row, or the counts would add up from row to row.
    CaughtWarnings warnings;
    const SaveFolders folders = FindSaveFolders(Environment(c.Environment), warnings.Sink());
    const std::string label = c.Config + " | " + c.State;
    EXPECT_EQ(folders.Config, c.Config) << label;
    EXPECT_EQ(folders.State, c.State) << label;
    EXPECT_EQ(warnings.Lines.size(), c.Warnings) << label;
  }
}

TEST(XdgPathsTest, NoHomeAtAllIsOneWarningSayingNothingWillBeSaved) {
  CaughtWarnings warnings;
  FindSaveFolders(Environment({}), warnings.Sink());
  // ASSERT rather than EXPECT: with no line caught, reading Lines[0] below would be out of range.
  ASSERT_EQ(warnings.Lines.size(), 1u);
  EXPECT_EQ(warnings.Lines[0],
            "no home folder (HOME is not set or not absolute): settings, the best record and "
            "recent runs will not be saved");
}
}  // namespace
