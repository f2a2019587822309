// The pictures folder: the variable, then user-dirs.dirs, then ~/Pictures.
#include "shell/pictures_folder.h"

#include <sstream>

#include "platform/files/read_file.h"

namespace {
constexpr std::size_t kUserDirsMaxBytes = 64 * 1024;

std::optional<std::string> Absolute(std::optional<std::string> value) {
  if (!value || value->empty() || value->front() != '/') return std::nullopt;
  while (value->size() > 1 && value->back() == '/') value->pop_back();
  return value;
}

// The value of XDG_PICTURES_DIR="..." in user-dirs.dirs, with $HOME put in.
std::optional<std::string> UserDirsValue(const std::string& text, const std::string& home) {
  std::istringstream lines(text);
  std::string line;
  std::optional<std::string> found;
  const std::string key = "XDG_PICTURES_DIR=\"";
  while (std::getline(lines, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.rfind(key, 0) != 0 || line.size() < key.size() + 1 || line.back() != '"') continue;
    std::string value = line.substr(key.size(), line.size() - key.size() - 1);
    if (value.rfind("$HOME", 0) == 0 && (value.size() == 5 || value[5] == '/')) {
      value = home + value.substr(5);
    }
    // The last line of the key counts, as in a shell that sources the file.
    found = Absolute(value);
  }
  // The home folder itself: the player has no pictures folder of their own.
  if (found && *found == home) return std::nullopt;
  return found;
}
}  // namespace

TextFileReader ReadTextFiles() {
  return [](const std::string& path) -> std::optional<std::string> {
    FileRead read = ReadRegularFile(path, kUserDirsMaxBytes);
    if (!read.Ok) return std::nullopt;
    return std::move(read.Data);
  };
}

std::string FindPicturesFolder(const EnvironmentLookup& environment, const TextFileReader& read) {
  const std::string kOurs = "/Starvolley";
  if (const auto pictures = Absolute(environment("XDG_PICTURES_DIR"))) {
    return (*pictures == "/" ? "" : *pictures) + kOurs;
  }
  const auto home = Absolute(environment("HOME"));
  if (!home) return "";
  const std::string homeFolder = *home == "/" ? "" : *home;
  const auto config = Absolute(environment("XDG_CONFIG_HOME"));
  const std::string configFolder =
      config ? (*config == "/" ? "" : *config) : homeFolder + "/.config";
  if (const auto text = read(configFolder + "/user-dirs.dirs")) {
    if (const auto pictures = UserDirsValue(*text, *home)) {
      return (*pictures == "/" ? "" : *pictures) + kOurs;
    }
  }
  return homeFolder + "/Pictures" + kOurs;
}
