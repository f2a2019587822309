// Same file: by device and inode, or for files still to be made by their folder and name.
#include "platform/files/same_file.h"

#include <sys/stat.h>

namespace {
bool SameInode(const struct stat& a, const struct stat& b) {
  // Inode numbers are unique only within one device, so both must match.
  return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

std::string FolderOf(const std::string& path) {
  const std::size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  // The root keeps its slash: "/x" gives "/", where cutting at the slash would leave an empty
  // path.
  return slash == 0 ? "/" : path.substr(0, slash);
}

std::string NameOf(const std::string& path) {
  const std::size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}
}  // namespace

bool NameSameFile(const std::string& a, const std::string& b) {
  struct stat fileA {
  }, fileB{};
  const bool aExists = stat(a.c_str(), &fileA) == 0;
  const bool bExists = stat(b.c_str(), &fileB) == 0;
  if (aExists && bExists) return SameInode(fileA, fileB) && !S_ISCHR(fileA.st_mode);
  // A file that exists cannot be one that does not.
  if (aExists || bExists) return false;
  struct stat folderA {
  }, folderB{};
  // Folders are compared by inode, so "logs/x" and "./logs/x" match although their spellings
  // differ.
  if (stat(FolderOf(a).c_str(), &folderA) == 0 && stat(FolderOf(b).c_str(), &folderB) == 0) {
    return SameInode(folderA, folderB) && NameOf(a) == NameOf(b);
  }
  // Without both folders, only the spelling is left to compare.
  return a == b;
}
