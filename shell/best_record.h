// The personal best: the highest wave reached and the highest skill level, kept between runs in
// "best.ini" in the state folder. Each is the highest ever seen, so the two may come from
// different games.
#pragma once

#include <string>
#include <string_view>

#include "platform/warnings.h"

struct BestRecord {
  int Wave = 0;
  int Level = 0;  // skill level
  bool operator==(const BestRecord&) const = default;
};

// No game gets anywhere near this; a larger number in the file is damage, not a record.
constexpr int kBestRecordCap = 1'000'000;

// Reads best-record text. A value that is not a whole number from 0 to kBestRecordCap is one
// warning naming `source`, and counts as 0; unknown keys are ignored.
BestRecord ParseBest(std::string_view text, const std::string& source, const WarningSink& warn);

// The file's text, as the store writes it.
std::string FormatBest(const BestRecord& best);

// The line the shell shows: "Best: wave 12, skill level 31"; empty before any game has been
// recorded (both 0).
std::string DescribeBest(const BestRecord& best);

// Keeps the best record of one state folder (empty: nowhere, the record then lives for this run
// only). Two games running at once may both update it: each save re-reads the file under a lock
// and writes the higher of each value, so both games' bests survive.
class BestStore {
 public:
  // Loads the record; a missing file is no record (no warning), a damaged one is one warning and
  // whatever could be read from it.
  BestStore(std::string folder, WarningSink warn);

  const BestRecord& Best() const { return Best_; }

  // Records one game's wave and skill level (call it when the game ends: at a defeat, or when the
  // program is left during a game). Returns true when either beats the best so far (the shell's
  // "New best!"), counting what other games have saved meanwhile. Saves when the record changed;
  // a save that fails is one warning per run and the record still holds for this run.
  bool Update(int wave, int level);

  const std::string& Path() const { return Path_; }

 private:
  BestRecord ReadFile();

  std::string Folder_;
  std::string Path_;
  WarningSink Warn_;
  BestRecord Best_;
  bool WarnedAboutReading_ = false;
  bool WarnedAboutSaving_ = false;
};
