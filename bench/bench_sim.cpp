// How fast the simulator runs the game without a trace: the real start-up and loops on the
// headless host with no recorder attached, in game frames per second on one core.
//   Siege: the game started at once, the ship out of the enemies' reach but firing all along,
//          so from the spawn of wave 1 on all 21 enemies stay alive, sweep and fire.
//   Fight: the game started at once, the ship firing and swaying under the enemies, so waves
//          are shot down, power-ups drop and the ship is hit, until it is lost.
// Each run is 30000 frames (over eight minutes of play); start-up and wave 1's countdown are
// part of it.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <vector>

#include "assembly/game.h"
#include "hosts/headless/headless_host.h"
#include "hosts/sdl/sdl_image_loader.h"

namespace {
constexpr int32_t kFrames = 30000;
constexpr uint32_t kSeed = 5;

// The title cursor starts at (0, 100); this takes it onto the start button with the primary
// button down, so the game starts in the first frame.
constexpr FrameInput kStartAtOnce{-250, -200, true, false, false};

std::vector<FrameInput> SiegeScript() {
  std::vector<FrameInput> script(kFrames, FrameInput{0, 0, true, false, false});
  script[0] = kStartAtOnce;
  script[1] = {3250, 100, true, false, false};  // the ship to (3000, 0): no enemy shot gets there
  return script;
}

std::vector<FrameInput> FightScript() {
  std::vector<FrameInput> script(kFrames);
  script[0] = kStartAtOnce;
  script[1] = {250, 400, true, false, false};  // the ship to (0, 300)
  for (size_t i = 2; i < script.size(); ++i) {
    script[i] = {(i / 100) % 2 == 0 ? 3 : -3, 0, true, false, false};  // sway 300 units
  }
  return script;
}

// One whole run of the game until the script runs out; returns the frames begun.
int32_t RunGame(const std::vector<FrameInput>& script) {
  SdlImageLoader images;
  HeadlessHost host(script, kSeed);
  host.ImageDecoder = &images;
  Game game(host);
  game.Run();
  return host.Frame();
}

void Run(benchmark::State& state, const std::vector<FrameInput>& script) {
  int64_t frames = 0;
  for (auto _ : state) frames += RunGame(script);
  state.counters["frames/s"] =
      benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kIsRate);
}

void BM_SimSiege(benchmark::State& state) {
  Run(state, SiegeScript());
}
void BM_SimFight(benchmark::State& state) {
  Run(state, FightScript());
}
BENCHMARK(BM_SimSiege)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SimFight)->Unit(benchmark::kMillisecond);
}  // namespace

BENCHMARK_MAIN();
