// The compose table is kept out only while SDL's video starts; the player's own setting stays.
#include "hosts/sdl/without_compose_table.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace {
// Reads XCOMPOSEFILE as an optional, keeping unset apart from set, so the test can compare it
// during and after a WithoutComposeTable's life.
std::optional<std::string> ComposeFile() {
  const char* value = std::getenv("XCOMPOSEFILE");
  return value ? std::optional<std::string>(value) : std::nullopt;
}

TEST(WithoutComposeTable, PointsAtAnEmptyTableAndGivesThePlayersSettingBack) {
  const std::optional<std::string> cases[] = {std::nullopt, "/home/player/.XCompose", ""};
  for (const std::optional<std::string>& players : cases) {
    if (players) {
      setenv("XCOMPOSEFILE", players->c_str(), 1);
    } else {
      unsetenv("XCOMPOSEFILE");
    }
    {
      // The destructor restores the setting, so the inner braces must close before the last check.
      const WithoutComposeTable noCompose;
      EXPECT_EQ(ComposeFile(), "/dev/null");
    }
    EXPECT_EQ(ComposeFile(), players) << players.value_or("(unset)");
  }
  // The environment is process-wide and would carry over to later tests.
  unsetenv("XCOMPOSEFILE");
}
}  // namespace
