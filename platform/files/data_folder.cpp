// Looks for the data beside the executable, then in the installed layout's share folder.
#include "platform/files/data_folder.h"

#include <sys/stat.h>

namespace {

std::string WithSlash(std::string folder) {
  if (folder.empty()) return "./";
  if (folder.back() != '/') folder += '/';
  return folder;
}

bool IsRegularFile(const std::string& path) {
  struct stat info {};
  return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

bool IsFolder(const std::string& path) {
  struct stat info {};
  return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// The parent of a folder ending in '/': its last name dropped, so an installed game's messages
// read /usr/share/starvolley/ rather than /usr/bin/../share/starvolley/. The executable's
// folder comes with its links resolved, so dropping the name is the same as going up. A
// folder that ends in "." or ".." (or is "/") is gone up from by adding "../".
std::string ParentOf(const std::string& folder) {
  const std::string trimmed = folder.substr(0, folder.size() - 1);
  const std::string::size_type slash = trimmed.rfind('/');
  const std::string last = slash == std::string::npos ? trimmed : trimmed.substr(slash + 1);
  if (last.empty() || last == "." || last == "..") return folder + "../";
  return slash == std::string::npos ? "./" : trimmed.substr(0, slash + 1);
}

}  // namespace

std::string FindDataFolder(const std::string& programFolder, const std::string& fileName) {
  const std::string beside = WithSlash(programFolder);
  if (IsRegularFile(beside + fileName)) return beside;
  const std::string installed = ParentOf(beside) + "share/starvolley/";
  if (IsRegularFile(installed + fileName) || IsFolder(installed)) return installed;
  return beside;
}
