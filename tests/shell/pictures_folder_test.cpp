// Where screenshots go, from the environment and xdg-user-dirs' file.
#include "shell/pictures_folder.h"

#include <gtest/gtest.h>

#include <map>

namespace {
using Values = std::map<std::string, std::string>;

std::string Find(const Values& environment, const Values& files = {}) {
  return FindPicturesFolder(
      [&](const std::string& name) -> std::optional<std::string> {
        const auto found = environment.find(name);
        if (found == environment.end()) return std::nullopt;
        return found->second;
      },
      [&](const std::string& path) -> std::optional<std::string> {
        const auto found = files.find(path);
        if (found == files.end()) return std::nullopt;
        return found->second;
      });
}

TEST(PicturesFolder, TheVariableThenUserDirsThenPicturesAtHome) {
  const std::string userDirs =
      "# written by xdg-user-dirs-update\n"
      "XDG_DESKTOP_DIR=\"$HOME/Desktop\"\n"
      "XDG_PICTURES_DIR=\"$HOME/Bilder\"\n";
  struct Case {
    Values Environment;
    Values Files;
    std::string Expected;
  };
  const Case cases[] = {
      {{{"XDG_PICTURES_DIR", "/data/shots/"}, {"HOME", "/home/p"}},
       {{"/home/p/.config/user-dirs.dirs", userDirs}},
       "/data/shots/Starvolley"},
      {{{"HOME", "/home/p"}},
       {{"/home/p/.config/user-dirs.dirs", userDirs}},
       "/home/p/Bilder/Starvolley"},
      // The file is looked for in XDG_CONFIG_HOME.
      {{{"HOME", "/home/p"}, {"XDG_CONFIG_HOME", "/cfg"}},
       {{"/cfg/user-dirs.dirs", userDirs}},
       "/home/p/Bilder/Starvolley"},
      {{{"HOME", "/home/p"}}, {}, "/home/p/Pictures/Starvolley"},
      // An absolute value in the file; a CRLF line still read.
      {{{"HOME", "/home/p"}},
       {{"/home/p/.config/user-dirs.dirs", "XDG_PICTURES_DIR=\"/media/pics\"\r\n"}},
       "/media/pics/Starvolley"},
      // The folder turned off (the home itself), a relative or an unquoted value: ~/Pictures.
      {{{"HOME", "/home/p"}},
       {{"/home/p/.config/user-dirs.dirs", "XDG_PICTURES_DIR=\"$HOME/\"\n"}},
       "/home/p/Pictures/Starvolley"},
      {{{"HOME", "/home/p"}},
       {{"/home/p/.config/user-dirs.dirs", "XDG_PICTURES_DIR=\"pics\"\n"}},
       "/home/p/Pictures/Starvolley"},
      {{{"HOME", "/home/p"}},
       {{"/home/p/.config/user-dirs.dirs", "XDG_PICTURES_DIR=$HOME/x\n"}},
       "/home/p/Pictures/Starvolley"},
      // A relative variable is ignored, as the XDG rules say.
      {{{"XDG_PICTURES_DIR", "shots"}, {"HOME", "/home/p"}}, {}, "/home/p/Pictures/Starvolley"},
      {{}, {}, ""},  // no home: nowhere
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Find(c.Environment, c.Files), c.Expected);
  }
}
}  // namespace
