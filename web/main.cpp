// The page's program: page.js reads the address, fetches what it names and calls StartPage with
// the texts; the page then runs one game frame in each animation frame the browser hands it.
#include <emscripten/emscripten.h>

#include <cstdint>
#include <cstdio>
#include <exception>
#include <optional>
#include <string>

#include "replay/file_error.h"
#include "replay/random_values.h"
#include "replay/recording.h"
#include "web/page.h"

namespace {
EM_JS(void, RefusePage, (const char* message), {
  if (Module.svError) Module.svError(UTF8ToString(message));
});

void TickPage(void* page) {
  static_cast<Page*>(page)->Tick();
}
}  // namespace

// replay and rnd are the fetched texts (null: none asked for), named by their addresses; seed
// is used when hasSeed. The page lives until the tab closes.
extern "C" EMSCRIPTEN_KEEPALIVE void StartPage(const char* replay, const char* replayName,
                                               const char* rnd, const char* rndName, int hasSeed,
                                               uint32_t seed, int fast, int trace) {
  PageOptions options;
  std::optional<uint32_t> recordedSeed;
  try {
    if (replay) {
      Recording recording = ParseRecording(replay, replayName);
      options.Replay = std::move(recording.Frames);
      recordedSeed = recording.Seed;
    }
    if (rnd) options.RandomValues = ParseRandomValues(rnd, rndName);
  } catch (const FileError& e) {
    RefusePage(e.what());
    return;
  }
  options.Seed = SeedToPlay(hasSeed ? std::optional<uint32_t>(seed) : std::nullopt, recordedSeed);
  options.Fast = fast != 0;
  options.Trace = trace != 0;
  try {
    auto* page = new Page(std::move(options));
    emscripten_set_main_loop_arg(TickPage, page, 0, false);
  } catch (const std::exception& e) {
    RefusePage(e.what());
  }
}

int main() {
  return 0;
}
