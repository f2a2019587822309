// The runs folder: names by the moment a game began, exclusive creation, oldest-first pruning,
// and "last-N" looked up among the names.
#include "shell/recent_runs.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <climits>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <string_view>
#include <system_error>
#include <tuple>
#include <utility>

#include "platform/files/atomic_write.h"
#include "platform/files/quoted_excerpt.h"
#include "platform/files/same_file.h"
#include "replay/file_error.h"

namespace {
namespace fs = std::filesystem;

// Uses a run's file name as the sole record of its age. RunFileName writes the moment into the
// name, ParseRunName reads it back, and List sorts by what was read, so the writer and the reader
// must change together. Prune deletes from the front of that list and FindRecentRun counts from
// its back. No state is kept between calls beyond the folder and the number to keep: each call
// reads the disk afresh.
constexpr std::string_view kPrefix = "run-";
constexpr std::string_view kExtension = ".rec";
// "2027-01-03-16-46-16-123": the date, the time and the millisecond, each part fixed in width.
constexpr size_t kStampLength = 23;
// Far more games than can begin in one millisecond; past it the folder is surely not ours.
constexpr int kMostInOneMillisecond = 1000;

// Empty text is refused, so callers may look at front() once this has passed.
bool AllDigits(std::string_view text) {
  return !text.empty() &&
         std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// A run's place in time: its stamp, then its nth within the millisecond.
struct RunKey {
  std::string Stamp;
  int Nth = 1;
  bool operator<(const RunKey& other) const {
    // Fixed-width stamps compare as text in time order; Nth has no fixed width and compares as a
    // number, so _10 comes after _2.
    return std::tie(Stamp, Nth) < std::tie(other.Stamp, other.Nth);
  }
};

std::optional<RunKey> ParseRunName(std::string_view name) {
  // The prefix and the extension cannot overlap, so a name that passes has room for both removals.
  if (!name.starts_with(kPrefix) || !name.ends_with(kExtension)) return std::nullopt;
  name.remove_prefix(kPrefix.size());
  name.remove_suffix(kExtension.size());
  if (name.size() < kStampLength) return std::nullopt;
  const std::string_view stamp = name.substr(0, kStampLength);
  for (size_t i = 0; i < stamp.size(); ++i) {
    const bool dash = i == 4 || i == 7 || i == 10 || i == 13 || i == 16 || i == 19;
    if (dash ? stamp[i] != '-' : !AllDigits(stamp.substr(i, 1))) return std::nullopt;
  }
  RunKey key{std::string(stamp)};
  const std::string_view rest = name.substr(kStampLength);
  if (rest.empty()) return key;
  // "_N": the nth game of its millisecond, from 2, written without leading zeros.
  const std::string_view number = rest.substr(1);
  // A bare "_" leaves number empty, which AllDigits refuses before front() is read. With "_02"
  // refused here and "_1" below, each key has exactly one spelling.
  if (rest.front() != '_' || !AllDigits(number) || number.front() == '0') return std::nullopt;
  const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), key.Nth);
  if (error != std::errc() || key.Nth < 2) return std::nullopt;
  return key;
}
}  // namespace

std::string RunsFolder(const std::string& stateFolder) {
  return stateFolder.empty() ? "" : stateFolder + "/runs";
}

std::string RunFileName(std::chrono::system_clock::time_point when, int nth) {
  const auto sinceEpoch = when.time_since_epoch();
  // floor rather than a cast, which rounds toward zero: half a second before 1970 gives second -1
  // and millisecond 500, never a negative millisecond that would break the fixed width.
  const auto seconds = std::chrono::floor<std::chrono::seconds>(sinceEpoch);
  const auto millisecond =
      std::chrono::duration_cast<std::chrono::milliseconds>(sinceEpoch - seconds).count();
  const std::time_t whole = static_cast<std::time_t>(seconds.count());
  std::tm utc{};
  // UTC has no summer time, so the stamps do not step back an hour when local clocks do.
  gmtime_r(&whole, &utc);
  char name[64];
  std::snprintf(name, sizeof name, "run-%04d-%02d-%02d-%02d-%02d-%02d-%03d", utc.tm_year + 1900,
                utc.tm_mon + 1, utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec,
                static_cast<int>(millisecond));
  std::string text = name;
  if (nth > 1) text += "_" + std::to_string(nth);
  return text + std::string(kExtension);
}

RecentRuns::RecentRuns(std::string folder, int keep) : Folder_(std::move(folder)), Keep_(keep) {}

RecentRuns::Made RecentRuns::Create(std::chrono::system_clock::time_point when) const {
  Made made;
  const FileWrite folder = MakeFolders(Folder_);
  if (!folder.Ok) {
    made.Error = folder.Error;
    return made;
  }
  for (int nth = 1; nth <= kMostInOneMillisecond; ++nth) {
    const std::string path = Folder_ + "/" + RunFileName(when, nth);
    // O_EXCL makes the check and the creation one step; testing for the file first would let two
    // programs take the same name.
    const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0) {
      // Only the name is claimed here; whoever writes the run opens the path again.
      close(fd);
      made.Path = path;
      return made;
    }
    // Just a taken name is worth another nth; a full disk or a missing permission would fail the
    // same way on the next one.
    if (errno != EEXIST) {
      made.Error = "cannot create " + QuoteFileName(path) + ": " + std::strerror(errno);
      return made;
    }
  }
  made.Error =
      "cannot create a run in " + QuoteFileName(Folder_) + ": every name of this moment is taken";
  return made;
}

std::vector<std::string> RecentRuns::List() const {
  std::vector<std::pair<RunKey, std::string>> runs;
  std::error_code error;
  // A folder that is missing or cannot be read gives an empty list, not an exception.
  for (fs::directory_iterator entry(Folder_, error), end; !error && entry != end;
       entry.increment(error)) {
    // Only plain files: a folder or a link that happens to bear a run's name is not one.
    std::error_code kindError;
    // is_regular_file follows links, so a link to a plain file has to be ruled out separately.
    if (!entry->is_regular_file(kindError) || entry->is_symlink(kindError)) continue;
    const std::string name = entry->path().filename().string();
    if (std::optional<RunKey> key = ParseRunName(name)) {
      runs.emplace_back(std::move(*key), Folder_ + "/" + name);
    }
  }
  std::sort(runs.begin(), runs.end());
  std::vector<std::string> paths;
  paths.reserve(runs.size());
  for (auto& run : runs) paths.push_back(std::move(run.second));
  return paths;
}

void RecentRuns::Prune() const {
  const std::vector<std::string> runs = List();
  // A negative Keep_ turned straight into size_t would be huge and nothing would ever be pruned;
  // it counts as 0 instead.
  const size_t keep = static_cast<size_t>(std::max(Keep_, 0));
  // Also guards the unsigned subtraction below: 3 runs with 5 to keep would wrap round. With 12
  // runs and 10 to keep, indices 0 and 1 go.
  if (runs.size() <= keep) return;
  for (size_t i = 0; i < runs.size() - keep; ++i) {
    std::error_code ignored;
    fs::remove(runs[i], ignored);
  }
}

std::optional<int> RecentRunNumber(const std::string& name) {
  constexpr std::string_view kLast = "last";
  const std::string_view text = name;
  if (text == kLast) return 1;
  if (!text.starts_with("last-")) return std::nullopt;
  const std::string_view number = text.substr(kLast.size() + 1);
  // "last-", "last-0" and "last-02" are not run names, so ReplayFile takes them for files.
  if (!AllDigits(number) || number.front() == '0') return std::nullopt;
  int value = 0;
  const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
  // More digits than an int holds is still a run's name, one far beyond any kept.
  return error == std::errc() ? value : INT_MAX;
}

std::string FindRecentRun(const std::string& name, const std::string& stateFolder) {
  const int number = RecentRunNumber(name).value_or(1);
  const std::string quoted = QuoteExcerpt(name, '\'');
  if (stateFolder.empty()) {
    throw FileError(quoted +
                    ": no recent runs are kept without a state folder (HOME and XDG_STATE_HOME "
                    "are not set)");
  }
  // The 0 to keep has no effect as long as only List and Folder are called; Prune on this object
  // would empty the folder.
  const RecentRuns runs(RunsFolder(stateFolder), 0);
  const std::vector<std::string> kept = runs.List();
  const std::string folder = QuoteFileName(runs.Folder());
  if (kept.empty()) throw FileError(quoted + ": no recent runs in " + folder + " yet");
  if (static_cast<size_t>(number) > kept.size()) {
    const std::string count =
        kept.size() == 1 ? "is only 1 run" : "are only " + std::to_string(kept.size()) + " runs";
    throw FileError(quoted + ": there " + count + " in " + folder);
  }
  // Oldest first, so the newest is at the back: of 5 runs, "last-2" is index 3.
  return kept[kept.size() - static_cast<size_t>(number)];
}

std::string ReplayFile(const std::string& replay, const std::optional<std::string>& trace,
                       const std::string& stateFolder) {
  // A plain file name returns before the runs folder is looked at, so it works without a state
  // folder.
  if (!RecentRunNumber(replay)) return replay;
  const std::string path = FindRecentRun(replay, stateFolder);
  if (trace && NameSameFile(path, *trace)) {
    throw FileError("--replay and --trace name the same file, " + QuoteFileName(path) +
                    "; give each a file of its own");
  }
  return path;
}
