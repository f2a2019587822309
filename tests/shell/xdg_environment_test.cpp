// Relative XDG values leave the environment before any library can make folders from them.
#include "shell/xdg_environment.h"

#include <gtest/gtest.h>

#include <map>

namespace {
// Builds a lookup over a fixed map, so the values tested come from the test and not from the
// process environment. The lambda keeps its own copy of the map and outlives this call. A missing
// name gives nullopt and a name mapped to "" gives an empty string, so unset and empty stay apart.
EnvironmentLookup Environment(std::map<std::string, std::string> values) {
  return [values](const std::string& name) -> std::optional<std::string> {
    const auto found = values.find(name);
    if (found == values.end()) return std::nullopt;
    return found->second;
  };
}

// Each change as "NAME" (unset) or "NAME=value".
std::vector<std::string> Changes(std::map<std::string, std::string> values) {
  std::vector<std::string> shown;
  for (const EnvironmentChange& change : InvalidXdgValues(Environment(std::move(values)))) {
    // A change without a Value means the variable is to be unset.
    shown.push_back(change.Name + (change.Value ? "=" + *change.Value : ""));
  }
  return shown;
}

TEST(XdgEnvironment, RelativeValuesAreDroppedAndAbsoluteOnesKept) {
  using Lines = std::vector<std::string>;
  EXPECT_EQ(Changes({{"HOME", "/home/ann"},
                     {"XDG_CONFIG_HOME", "/home/ann/cfg"},
                     {"XDG_RUNTIME_DIR", "/run/user/1000"},
                     {"XDG_DATA_DIRS", "/usr/local/share:/usr/share"},
                     {"XDG_STATE_HOME", ""}}),
            Lines{});
  // The lists are compared in order, and this is not the map's order, where XDG_CACHE_HOME would
  // come first.
  EXPECT_EQ(Changes({{"HOME", "/home/ann"},
                     {"XDG_CONFIG_HOME", "rel/cfg"},
                     {"XDG_STATE_HOME", "./state"},
                     {"XDG_CACHE_HOME", "~/cache"},
                     {"XDG_RUNTIME_DIR", "run"},
                     {"XDG_DATA_HOME", "/data"}}),
            (Lines{"XDG_CONFIG_HOME", "XDG_STATE_HOME", "XDG_CACHE_HOME", "XDG_RUNTIME_DIR"}));
  // A library falls back to HOME: a relative one goes too.
  EXPECT_EQ(Changes({{"HOME", "home"}}), Lines{"HOME"});
  // Lists are judged entry by entry: only "/etc/xdg" is absolute here, so the variable shrinks to
  // it. With no absolute entry left, as in "share", it is unset.
  EXPECT_EQ(Changes({{"XDG_CONFIG_DIRS", "etc/xdg:/etc/xdg::rel"}, {"XDG_DATA_DIRS", "share"}}),
            (Lines{"XDG_CONFIG_DIRS=/etc/xdg", "XDG_DATA_DIRS"}));
}
}  // namespace
