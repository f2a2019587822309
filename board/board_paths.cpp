// XDG base folders, and the program's own folder from /proc/self/exe.
#include "board/board_paths.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <stdexcept>

namespace {
// A variable counts only when it starts with a slash; unset, empty or relative, it gives way to
// HOME plus underHome. With XDG_DATA_HOME unset and HOME=/home/me, DefaultStorePath's folder is
// /home/me/.local/share/starvolley. Throws when HOME is no absolute path either, or when the
// folder cannot be made.
std::string XdgFolder(const char* variable, const char* underHome) {
  const char* set = std::getenv(variable);
  std::filesystem::path folder;
  if (set && set[0] == '/') {
    folder = set;
  } else {
    const char* home = std::getenv("HOME");
    if (!home || home[0] != '/') {
      throw std::runtime_error(std::string("neither ") + variable + " nor HOME is set");
    }
    folder = std::filesystem::path(home) / underHome;
  }
  folder /= "starvolley";
  std::filesystem::create_directories(folder);
  return folder.string();
}
}  // namespace

std::string DefaultStorePath() {
  return XdgFolder("XDG_DATA_HOME", ".local/share") + "/board.db";
}

std::string TokenFilePath() {
  return XdgFolder("XDG_STATE_HOME", ".local/state") + "/board-tokens";
}

std::string DefaultSiteFolder() {
  std::error_code error;
  const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error) return {};
  const std::filesystem::path folder = exe.parent_path();
  for (const std::filesystem::path& site :
       {folder / ".." / "build-web", folder / ".." / "share" / "starvolley" / "site"}) {
    // A candidate that is missing or cannot be looked at is passed over; the build folder's site
    // is tried first.
    if (std::filesystem::is_regular_file(site / "index.html", error)) {
      return std::filesystem::weakly_canonical(site, error).string();
    }
  }
  return {};
}
