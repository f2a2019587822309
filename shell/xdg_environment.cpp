// Dropping relative XDG values from the environment, before any library can act on them.
#include "shell/xdg_environment.h"

#include <cstdlib>

namespace {
// The variables that each name one folder, HOME among them: a library falls back to
// "$HOME/.config" when XDG_CONFIG_HOME is unset.
constexpr const char* kFolderVariables[] = {"HOME",           "XDG_CONFIG_HOME", "XDG_DATA_HOME",
                                            "XDG_STATE_HOME", "XDG_CACHE_HOME",  "XDG_RUNTIME_DIR"};
// The variables that list folders, separated by colons.
constexpr const char* kListVariables[] = {"XDG_CONFIG_DIRS", "XDG_DATA_DIRS"};

bool Absolute(const std::string& path) {
  return !path.empty() && path.front() == '/';
}
}  // namespace

std::vector<EnvironmentChange> InvalidXdgValues(const EnvironmentLookup& environment) {
  std::vector<EnvironmentChange> changes;
  for (const char* name : kFolderVariables) {
    const std::optional<std::string> value = environment(name);
    if (value && !value->empty() && !Absolute(*value)) changes.push_back({name, std::nullopt});
  }
  for (const char* name : kListVariables) {
    const std::optional<std::string> value = environment(name);
    if (!value || value->empty()) continue;
    std::string kept;
    bool dropped = false;
    size_t start = 0;
    for (;;) {
      const size_t colon = value->find(':', start);
      const std::string entry = value->substr(start, colon - start);
      if (Absolute(entry)) {
        kept += (kept.empty() ? "" : ":") + entry;
      } else {
        dropped = true;
      }
      if (colon == std::string::npos) break;
      start = colon + 1;
    }
    if (!dropped) continue;
    changes.push_back({name, kept.empty() ? std::nullopt : std::optional<std::string>(kept)});
  }
  return changes;
}

void DropInvalidXdgValues() {
  for (const EnvironmentChange& change : InvalidXdgValues(ProcessEnvironment())) {
    if (change.Value) {
      setenv(change.Name.c_str(), change.Value->c_str(), 1);
    } else {
      unsetenv(change.Name.c_str());
    }
  }
}
