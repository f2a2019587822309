// What the sound costs the audio thread: the mixer filling one 512-frame buffer (about 10.7 ms
// at 48 kHz) in a busy fight, with 24 voices sounding: enemy volleys, hits and explosions,
// the player's volley, a power-up and the ship hit. A cue that ends is asked for again, so
// the count stays up. Once with the music off, once with it on. The figure to compare is the time a
// buffer against its 10.7 ms.
#include <benchmark/benchmark.h>

#include <array>
#include <cstddef>
#include <cstdint>

#include "audio/cues.h"
#include "audio/mixer.h"

namespace {

using audio::Cue;

constexpr size_t kFrames = 512;

// Up to each cue's limit: 2 + 3 + 4 + 5 + 1 + 2 + 2 + 1 + 1 + 1 + 2 = 24 voices.
constexpr std::array kFight{Cue::PlayerVolley, Cue::EnemyVolley, Cue::EnemyHit,
                            Cue::EnemyExplode, Cue::BossExplode, Cue::PowerUp,
                            Cue::ShipHit,      Cue::LevelUp,     Cue::WaveAnnounced,
                            Cue::ShipLost,     Cue::ButtonPress};

void BM_MixBusyFight(benchmark::State& state) {
  const audio::CueBank bank;
  audio::Mixer mixer(bank, 7);
  mixer.SetMusicOn(state.range(0) != 0);
  std::array<float, 2 * kFrames> buffer{};
  int64_t voices = 0;
  int64_t buffers = 0;
  for (auto _ : state) {
    // Keep every cue at its limit, as a fight at its busiest would.
    for (Cue cue : kFight) {
      for (int i = mixer.ActiveVoices(cue); i < audio::TraitsOf(cue).MaxVoices; ++i) {
        mixer.Play(cue, 0.1f * static_cast<float>(i) - 0.2f);
      }
    }
    mixer.Mix(buffer.data(), kFrames);
    benchmark::DoNotOptimize(buffer.data());
    benchmark::ClobberMemory();
    voices += mixer.ActiveVoices();
    ++buffers;
  }
  state.counters["voices"] = static_cast<double>(voices) / static_cast<double>(buffers);
  // The share of one core the mixer takes while it plays in real time: CPU seconds per second
  // of sound (0.01 is 1 %).
  state.counters["core_share"] =
      benchmark::Counter(static_cast<double>(buffers) * kFrames / audio::kSampleRate,
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_MixBusyFight)->ArgName("music")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// Start-up: every cue synthesised once.
void BM_RenderCueBank(benchmark::State& state) {
  for (auto _ : state) {
    audio::CueBank bank(3);
    benchmark::DoNotOptimize(bank.Samples(Cue::BossExplode).data());
  }
}
BENCHMARK(BM_RenderCueBank)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
