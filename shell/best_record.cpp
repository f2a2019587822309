// best.ini: [best] wave, level; merged with the file on every save.
#include "shell/best_record.h"

#include <algorithm>

#include "platform/files/atomic_write.h"
#include "platform/files/quoted_excerpt.h"
#include "shell/folder_lock.h"
#include "shell/saved_ini.h"

namespace {
constexpr const char* kFallback = "starting a new best record";
constexpr const char* kValueFallback = "counting it as 0";

// If a key is handed over twice the later entry wins, even a damaged one, which sets the field
// back to 0.
void ApplyEntry(BestRecord& best, const IniEntry& entry, const std::string& source,
                const WarningSink& warn) {
  if (entry.Section != "best" || (entry.Key != "wave" && entry.Key != "level")) return;
  int& field = entry.Key == "wave" ? best.Wave : best.Level;
  if (const auto value = ParseWholeNumber(entry.Value, 0, kBestRecordCap)) {
    field = *value;
  } else {
    field = 0;
    warn(source + ": " + entry.Key + " " + QuoteExcerpt(entry.Value) +
         " is not a whole number from 0 to " + std::to_string(kBestRecordCap) + "; " +
         kValueFallback);
  }
}

// Takes each field on its own: wave 12, level 5 with wave 9, level 31 gives wave 12, level 31.
BestRecord Higher(const BestRecord& a, const BestRecord& b) {
  return {std::max(a.Wave, b.Wave), std::max(a.Level, b.Level)};
}
}  // namespace

BestRecord ParseBest(std::string_view text, const std::string& source, const WarningSink& warn) {
  BestRecord best;
  ParseSavedIni(text, source, kFallback, warn, [&](const IniEntry& entry, const WarningSink& told) {
    ApplyEntry(best, entry, source, told);
  });
  return best;
}

std::string FormatBest(const BestRecord& best) {
  return "; Starvolley personal best: the highest wave reached and the highest skill level.\n"
         "[best]\nwave = " +
         std::to_string(best.Wave) + "\nlevel = " + std::to_string(best.Level) + "\n";
}

std::string DescribeBest(const BestRecord& best) {
  if (best == BestRecord{}) return "";
  return "Best: wave " + std::to_string(best.Wave) + ", skill level " + std::to_string(best.Level);
}

BestStore::BestStore(std::string folder, WarningSink warn)
    : Folder_(std::move(folder)),
      Path_(Folder_.empty() ? "" : Folder_ + "/best.ini"),
      Warn_(std::move(warn)) {
  // Read in the body, when the members ReadFile uses (Path_, Warn_, WarnedAboutReading_) are all
  // initialised.
  Best_ = ReadFile();
}

// Damage is told once a run: the file is read again before every save, and the player has heard.
BestRecord BestStore::ReadFile() {
  BestRecord best;
  if (Path_.empty()) return best;
  bool warned = false;
  // The member flag is raised only after the whole read, so the first damaged read passes on every
  // warning it has and later reads pass on none.
  const WarningSink once = [&](const std::string& text) {
    warned = true;
    if (!WarnedAboutReading_) Warn_(text);
  };
  if (const std::optional<std::string> text = ReadSavedText(Path_, kFallback, once)) {
    best = ParseBest(*text, Path_, once);
  }
  if (warned) WarnedAboutReading_ = true;
  return best;
}

bool BestStore::Update(int wave, int level) {
  // Clamped to the range ApplyEntry accepts; a larger number written to the file would be read
  // back as 0.
  const BestRecord game{std::clamp(wave, 0, kBestRecordCap), std::clamp(level, 0, kBestRecordCap)};
  if (Path_.empty()) {
    const bool beaten = game.Wave > Best_.Wave || game.Level > Best_.Level;
    Best_ = Higher(Best_, game);
    return beaten;
  }

  // The folder must exist to be locked; a failure here shows again, and is told, on the save.
  MakeFolders(Folder_);
  // Held until Update returns, so the read, the merge and the write are one step to other games
  // that take the lock.
  const FolderLock lock(Folder_);
  const BestRecord saved = ReadFile();
  // Best_ can be ahead of the file after a failed save, and the file ahead of Best_ when another
  // game has saved, so both count.
  const BestRecord known = Higher(Best_, saved);
  // Judged before Best_ takes in this game; equalling a best does not beat it.
  const bool beaten = game.Wave > known.Wave || game.Level > known.Level;
  Best_ = Higher(known, game);
  // Compared with the file, not with known, so a save that failed earlier is tried again. With
  // Best_ at wave 12, the file at wave 10 and a game of wave 5, beaten is false but wave 12 is
  // still written.
  if (Best_ == saved) return beaten;

  const FileWrite written = WriteFileAtomically(Path_, FormatBest(Best_));
  if (!written.Ok && !WarnedAboutSaving_) {
    WarnedAboutSaving_ = true;
    Warn_("best record not saved to " + Path_ + ": " + written.Error);
  }
  return beaten;
}
