// A test helper that saves files the way the game does, for the crash and full-disk checks in
// crash_test.sh, which kill it at random moments and fill its disk.
//   save_writer write PATH VERSION SIZE   write one version of SIZE bytes; status 1 and the
//                                         error on standard error when it cannot
//   save_writer loop PATH SIZE FIRST      write versions FIRST, FIRST+1, ... until killed
//   save_writer check PATH                status 0 if PATH is one whole version (printed)
//   save_writer best FOLDER WAVE LEVEL    record 200 rising games up to WAVE and LEVEL in the
//                                         best record of FOLDER, as a second game might
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/files/atomic_write.h"
#include "platform/files/read_file.h"
#include "platform/warnings.h"
#include "shell/best_record.h"

namespace {
// A version's text tells its own number and size, and every byte after the header follows from
// them, so a torn, mixed or truncated file is always told apart from a whole one.
std::string MakeVersion(long version, std::size_t size) {
  std::string text = "version " + std::to_string(version) + " size " + std::to_string(size) + "\n";
  unsigned long state = static_cast<unsigned long>(version) * 2654435761UL + 1;
  while (text.size() < size) {
    state = state * 6364136223846793005UL + 1442695040888963407UL;
    text += static_cast<char>('a' + (state >> 59));
  }
  text.resize(size);
  return text;
}

int Write(const std::string& path, long version, std::size_t size) {
  const FileWrite written = WriteFileAtomically(path, MakeVersion(version, size));
  if (written.Ok) return 0;
  std::fprintf(stderr, "save_writer: %s: %s\n", path.c_str(), written.Error.c_str());
  return 1;
}

int Check(const std::string& path) {
  const FileRead read = ReadRegularFile(path, 1 << 24);
  if (!read.Ok) {
    std::fprintf(stderr, "save_writer: %s: %s\n", path.c_str(), read.Error.c_str());
    return 1;
  }
  long version = 0;
  unsigned long size = 0;
  if (std::sscanf(read.Data.c_str(), "version %ld size %lu", &version, &size) != 2 ||
      read.Data != MakeVersion(version, size)) {
    std::fprintf(stderr, "save_writer: %s: damaged (%zu bytes)\n", path.c_str(), read.Data.size());
    return 1;
  }
  std::printf("%ld\n", version);
  return 0;
}

int RecordGames(const std::string& folder, int wave, int level) {
  BestStore store(folder, StderrWarnings());
  constexpr int kGames = 200;
  for (int game = 1; game <= kGames; ++game) {
    store.Update(wave * game / kGames, level * game / kGames);
  }
  return 0;
}
}  // namespace

int main(int argc, char** argv) {
  // With a file-size limit the write must fail with "File too large", not kill the writer.
  std::signal(SIGXFSZ, SIG_IGN);
  const std::string mode = argc > 1 ? argv[1] : "";
  if (mode == "write" && argc == 5) {
    return Write(argv[2], std::atol(argv[3]), std::strtoul(argv[4], nullptr, 10));
  }
  if (mode == "loop" && argc == 5) {
    const std::size_t size = std::strtoul(argv[3], nullptr, 10);
    for (long version = std::atol(argv[4]);; ++version) {
      if (Write(argv[2], version, size) != 0) return 1;
    }
  }
  if (mode == "check" && argc == 3) return Check(argv[2]);
  if (mode == "best" && argc == 5)
    return RecordGames(argv[2], std::atoi(argv[3]), std::atoi(argv[4]));
  std::fprintf(stderr, "usage: save_writer write|loop|check|best ...\n");
  return 2;
}
