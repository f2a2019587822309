// libFuzzer target for the readers of the saved files: settings.ini and best.ini text of any kind
// must parse to values within their ranges, with warnings, and never fail.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "shell/best_record.h"
#include "shell/saved_ini.h"
#include "shell/settings.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  int warnings = 0;
  const WarningSink count = [&warnings](const std::string&) { ++warnings; };
  const Settings settings = ParseSettings(text, "settings.ini", count);
  if (settings.Volume < 0 || settings.Volume > 100) std::abort();
  const BestRecord best = ParseBest(text, "best.ini", count);
  if (best.Wave < 0 || best.Wave > kBestRecordCap || best.Level < 0 ||
      best.Level > kBestRecordCap) {
    std::abort();
  }
  // However damaged, each file is a few warnings and a count of the rest, never a flood.
  if (warnings > 2 * (kToldWarnings + 1)) std::abort();
  // What the game writes, it reads back the same, without a word.
  warnings = 0;
  if (ParseSettings(FormatSettings(settings), "settings.ini", count) != settings) std::abort();
  if (ParseBest(FormatBest(best), "best.ini", count) != best || warnings != 0) std::abort();
  return 0;
}
