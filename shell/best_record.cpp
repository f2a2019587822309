// best.ini: [best] wave, level; merged with the file on every save.
#include "shell/best_record.h"

#include <algorithm>

#include "platform/files/atomic_write.h"
#include "platform/files/quoted_excerpt.h"
#include "shell/folder_lock.h"
#include "shell/saved_ini.h"

namespace {
constexpr const char* Fallback = "counting it as 0";

void ApplyEntry(BestRecord& best, const IniEntry& entry, const std::string& source,
                const WarningSink& warn) {
  if (entry.Section != "best" || (entry.Key != "wave" && entry.Key != "level")) return;
  int& field = entry.Key == "wave" ? best.Wave : best.Level;
  if (const auto value = ParseWholeNumber(entry.Value, 0, BestRecordCap)) {
    field = *value;
  } else {
    field = 0;
    warn(source + ": " + entry.Key + " " + QuoteExcerpt(entry.Value) +
         " is not a whole number from 0 to " + std::to_string(BestRecordCap) + "; " + Fallback);
  }
}

BestRecord Higher(const BestRecord& a, const BestRecord& b) {
  return {std::max(a.Wave, b.Wave), std::max(a.Level, b.Level)};
}
}  // namespace

BestRecord ParseBest(std::string_view text, const std::string& source, const WarningSink& warn) {
  BestRecord best;
  const IniText parsed = ParseIniText(text);
  if (!parsed.Damage.empty()) {
    warn(source + ": " + parsed.Damage + "; " +
         (parsed.Entries.empty() ? "starting a new best record" : "the other lines are used"));
  }
  for (const IniEntry& entry : parsed.Entries) ApplyEntry(best, entry, source, warn);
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
    : folder_(std::move(folder)),
      path_(folder_.empty() ? "" : folder_ + "/best.ini"),
      warn_(std::move(warn)) {
  best_ = ReadFile();
}

// Damage is told once a run: the file is read again before every save, and the player has heard.
BestRecord BestStore::ReadFile() {
  BestRecord best;
  if (path_.empty()) return best;
  bool warned = false;
  const WarningSink once = [&](const std::string& text) {
    warned = true;
    if (!warnedAboutReading_) warn_(text);
  };
  for (const IniEntry& entry : ReadSavedIni(path_, "starting a new best record", once)) {
    ApplyEntry(best, entry, path_, once);
  }
  if (warned) warnedAboutReading_ = true;
  return best;
}

bool BestStore::Update(int wave, int level) {
  const BestRecord game{std::clamp(wave, 0, BestRecordCap), std::clamp(level, 0, BestRecordCap)};
  if (path_.empty()) {
    const bool beaten = game.Wave > best_.Wave || game.Level > best_.Level;
    best_ = Higher(best_, game);
    return beaten;
  }

  // The folder must exist to be locked; a failure here shows again, and is told, on the save.
  MakeFolders(folder_);
  const FolderLock lock(folder_);
  const BestRecord saved = ReadFile();
  const BestRecord known = Higher(best_, saved);
  const bool beaten = game.Wave > known.Wave || game.Level > known.Level;
  best_ = Higher(known, game);
  if (best_ == saved) return beaten;

  const FileWrite written = WriteFileAtomically(path_, FormatBest(best_));
  if (!written.Ok && !warnedAboutSaving_) {
    warnedAboutSaving_ = true;
    warn_("best record not saved to " + path_ + ": " + written.Error);
  }
  return beaten;
}
