// The XDG folders: an absolute XDG_*_HOME wins, else the fallback under an absolute HOME.
#include "shell/xdg_paths.h"

#include <cstdlib>

namespace {
// Turns environment lookups into the two folders the game saves into. Each value passes one
// filter, which treats an unset, empty or relative value as missing and strips trailing slashes,
// and a folder is built from the first value that passes. An empty string then stands for no
// folder and decides which warning is sent.
std::optional<std::string> AbsoluteValue(const EnvironmentLookup& environment,
                                         const std::string& name) {
  std::optional<std::string> value = environment(name);
  if (!value || value->empty() || value->front() != '/') return std::nullopt;
  while (value->size() > 1 && value->back() == '/') value->pop_back();
  return value;
}

std::string FindFolder(const EnvironmentLookup& environment, const std::string& xdgName,
                       const std::string& homeFallback) {
  if (const auto xdg = AbsoluteValue(environment, xdgName)) {
    // The filter leaves "/" as it is, so it is dropped here: "/" gives "/starvolley", not
    // "//starvolley".
    return (*xdg == "/" ? "" : *xdg) + "/starvolley";
  }
  if (const auto home = AbsoluteValue(environment, "HOME")) {
    return (*home == "/" ? "" : *home) + "/" + homeFallback + "/starvolley";
  }
  return "";
}
}  // namespace

EnvironmentLookup ProcessEnvironment() {
  return [](const std::string& name) -> std::optional<std::string> {
    // The text is copied at once, since a later setenv or unsetenv may invalidate getenv's
    // pointer.
    const char* value = std::getenv(name.c_str());
    if (value == nullptr) return std::nullopt;
    return std::string(value);
  };
}

SaveFolders FindSaveFolders(const EnvironmentLookup& environment, const WarningSink& warn) {
  SaveFolders folders;
  folders.Config = FindFolder(environment, "XDG_CONFIG_HOME", ".config");
  folders.State = FindFolder(environment, "XDG_STATE_HOME", ".local/state");
  // HOME backs both folders, so one warning covers both when neither is found.
  if (folders.Config.empty() && folders.State.empty()) {
    warn(
        "no home folder (HOME is not set or not absolute): settings, the best record and "
        "recent runs will not be saved");
  } else if (folders.Config.empty()) {
    warn("no config folder (HOME and XDG_CONFIG_HOME are not set): settings will not be saved");
  } else if (folders.State.empty()) {
    warn(
        "no state folder (HOME and XDG_STATE_HOME are not set): the best record and recent "
        "runs will not be saved");
  }
  return folders;
}
