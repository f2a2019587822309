// Atomic replacement of a file: write a temporary file in the same folder, flush it, rename it
// over the target (the rename is the one step that switches versions), flush the folder.
#include "platform/files/atomic_write.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>

namespace {
FileWrite Failed(const std::string& what, int error) {
  FileWrite result;
  result.Error = what + ": " + std::strerror(error);
  return result;
}

std::string FolderOf(const std::string& path) {
  const std::size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

std::string NameOf(const std::string& path) {
  const std::size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// mkdir -p: each missing folder on the way is created; one that exists is left as it is.
bool MakeFolderChain(const std::string& folder, int& error) {
  struct stat info {};
  if (stat(folder.c_str(), &info) == 0) {
    if (S_ISDIR(info.st_mode)) return true;
    error = ENOTDIR;
    return false;
  }
  if (errno != ENOENT) {
    error = errno;
    return false;
  }
  const std::string parent = FolderOf(folder);
  if (parent != folder && !MakeFolderChain(parent, error)) return false;
  if (mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) {
    error = errno;
    return false;
  }
  return true;
}

// Temporary files are named ".NAME.PID.RANDOM.tmp": hidden, and telling which process made them.
std::string TemporaryPrefix(const std::string& name) {
  return "." + name + ".";
}

// A writer killed mid-save (kill -9, power cut) leaves its temporary file behind. Removes those
// whose process no longer exists; a live writer's file is never touched.
void SweepLeftovers(const std::string& folder, const std::string& name) {
  DIR* dir = opendir(folder.c_str());
  if (dir == nullptr) return;
  const std::string prefix = TemporaryPrefix(name);
  while (const dirent* entry = readdir(dir)) {
    const std::string_view file = entry->d_name;
    if (file.size() <= prefix.size() + 4 || !file.starts_with(prefix) || !file.ends_with(".tmp")) {
      continue;
    }
    char* end = nullptr;
    const long pid = std::strtol(file.data() + prefix.size(), &end, 10);
    if (pid <= 0 || pid > INT_MAX || end == nullptr || *end != '.') continue;
    if (kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH) {
      unlinkat(dirfd(dir), entry->d_name, 0);
    }
  }
  closedir(dir);
}

bool WriteAll(int fd, std::string_view data, int& error) {
  while (!data.empty()) {
    const ssize_t n = write(fd, data.data(), data.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      error = errno;
      return false;
    }
    data.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

// The file a save replaces, or why it refuses to.
struct Target {
  std::string Path;
  std::string Refusal;  // empty when the save may go ahead
};

// A symbolic link (a dotfiles folder, say) keeps pointing at the file it names: the file it points
// to is replaced, in that file's folder. Only a regular file is ever replaced, and through a link
// only one that the link's owner and this process's user own: a link to a device would make it a
// regular file, and one to a file of the system or of another user (a root game in a user's
// folders) would overwrite what is not ours.
Target FindTarget(const std::string& path) {
  struct stat link {};
  if (lstat(path.c_str(), &link) != 0) return {path, ""};  // a new file
  if (!S_ISLNK(link.st_mode)) {
    // A folder there is refused by the rename itself.
    if (S_ISREG(link.st_mode) || S_ISDIR(link.st_mode)) return {path, ""};
    return {path, "it is not a regular file; it is left as it is"};
  }
  struct stat target {};
  if (stat(path.c_str(), &target) != 0) return {path, ""};  // a dangling link: the file replaces it
  char* resolved = realpath(path.c_str(), nullptr);
  if (resolved == nullptr) return {path, ""};
  const std::string name = resolved;
  std::free(resolved);
  if (!S_ISREG(target.st_mode)) {
    return {name, "it is a link to " + name + ", which is not a regular file; both are left as " +
                      "they are"};
  }
  if (target.st_uid != geteuid() || link.st_uid != geteuid()) {
    return {name,
            "it is a link to " + name + ", a file of another user; both are left as they are"};
  }
  return {name, ""};
}

FileWrite Write(const std::string& requested, std::string_view data) {
  const Target target = FindTarget(requested);
  if (!target.Refusal.empty()) {
    FileWrite refused;
    refused.Error = target.Refusal;
    return refused;
  }
  const std::string& path = target.Path;
  const std::string folder = FolderOf(path);
  const std::string name = NameOf(path);
  if (name.empty()) return Failed("cannot write", EISDIR);

  int error = 0;
  if (!MakeFolderChain(folder, error)) return Failed("cannot create its folder " + folder, error);
  SweepLeftovers(folder, name);

  std::random_device random;
  std::string temporary;
  int fd = -1;
  for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
    const unsigned long long tag = (static_cast<unsigned long long>(random()) << 32) | random();
    char suffix[40];
    std::snprintf(suffix, sizeof suffix, "%d.%016llx.tmp", static_cast<int>(getpid()), tag);
    temporary = folder + "/" + TemporaryPrefix(name) + suffix;
    fd = open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0 && errno != EEXIST) {
      error = errno;
      return Failed("cannot create a file in " + folder, error);
    }
  }
  if (fd < 0) return Failed("cannot create a file in " + folder, EEXIST);

  // From here on every way out, an exception included, removes the temporary file unless it was
  // renamed into place, so the old file is all that is left.
  struct Temporary {
    const std::string& Path;
    int Fd;
    bool Renamed = false;
    ~Temporary() {
      if (Fd >= 0) close(Fd);
      if (!Renamed) unlink(Path.c_str());
    }
  } guard{temporary, fd};
  if (!WriteAll(guard.Fd, data, error)) return Failed("cannot write", error);
  // errno is taken at once: building the message may call the allocator, which may change it.
  if (fsync(guard.Fd) != 0) {
    error = errno;
    return Failed("cannot write", error);
  }
  const int closed = close(guard.Fd);
  error = errno;
  guard.Fd = -1;
  if (closed != 0) return Failed("cannot write", error);
  if (rename(temporary.c_str(), path.c_str()) != 0) {
    error = errno;
    return Failed("cannot replace it", error);
  }
  guard.Renamed = true;

  // The rename is only durable once the folder itself is on the disk.
  const int dirFd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dirFd >= 0) {
    const int synced = fsync(dirFd);
    const int syncError = errno;
    close(dirFd);
    // Some file systems cannot flush a folder (EINVAL); the new version is in place all the same.
    if (synced != 0 && syncError != EINVAL) return Failed("written, but not flushed", syncError);
  }
  FileWrite result;
  result.Ok = true;
  return result;
}
}  // namespace

FileWrite WriteFileAtomically(const std::string& path, std::string_view data) {
  try {
    return Write(path, data);
  } catch (const std::exception& e) {
    // Only memory can run out here (names, the random device); the old file is untouched.
    FileWrite result;
    result.Error = std::string("cannot write: ") + e.what();
    return result;
  }
}

FileWrite MakeFolders(const std::string& folder) {
  try {
    int error = 0;
    if (!MakeFolderChain(folder, error)) return Failed("cannot create " + folder, error);
    FileWrite result;
    result.Ok = true;
    return result;
  } catch (const std::exception& e) {
    FileWrite result;
    result.Error = std::string("cannot create ") + folder + ": " + e.what();
    return result;
  }
}
