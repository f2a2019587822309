// Replaces a small file in one step, so that a crash, a kill or a full disk at any moment leaves
// either the old file or the new one whole, never a damaged one or none at all.
#pragma once

#include <string>
#include <string_view>

struct FileWrite {
  bool Ok = false;
  std::string Error;  // when not Ok: what failed, without the file's name ("cannot write: ...")
};

// Writes data to a new file beside path (unique name, mode 0644 less the umask), flushes it to
// the disk, renames it over path and flushes the folder. Missing folders on the way are created
// with mode 0700. On any failure the new file is removed and path is left as it was. A path that
// is a symbolic link replaces the file it points to, not the link, but only a regular file that
// both the link's owner and this process's user own; anything else that is not a regular file
// (a device, a FIFO) is refused and left as it is. Leftovers of writers that were killed mid-save
// are swept away. Never throws.
FileWrite WriteFileAtomically(const std::string& path, std::string_view data);

// mkdir -p with mode 0700 for each folder it creates; one that exists is left as it is.
FileWrite MakeFolders(const std::string& folder);
