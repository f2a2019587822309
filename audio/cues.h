// The game's sound cues, what each may do in the mix, and the bank that holds them all,
// synthesised once at start-up.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace audio {

enum class Cue : uint8_t {
  PlayerVolley,
  EnemyVolley,
  EnemyHit,
  EnemyExplode,
  BossExplode,
  PowerUp,
  ShipHit,
  LevelUp,
  WaveAnnounced,
  ShipLost,
  ButtonHover,
  ButtonPress,
};
inline constexpr size_t kCueCount = 12;

struct CueTraits {
  const char* Name;   // for files and messages: "player_volley"
  int MaxVoices;      // at most this many of the cue sound at once; more are dropped
  float PitchSpread;  // each play is detuned by up to this many semitones either way
  float Peak;         // the rendered cue's largest magnitude: the cue's loudness in the mix
};

// Name, voices, pitch spread (semitones), peak. The voice limits add up to less than the
// mixer's pool, so no cue ever has to take a voice from another.
inline constexpr std::array<CueTraits, kCueCount> kCueTraits{{
    {"player_volley", 2, 0.4f, 0.22f},
    {"enemy_volley", 3, 1.0f, 0.10f},
    {"enemy_hit", 4, 1.5f, 0.30f},
    {"enemy_explode", 5, 1.5f, 0.55f},
    {"boss_explode", 1, 0.5f, 0.85f},
    {"power_up", 2, 0.0f, 0.38f},
    {"ship_hit", 2, 1.0f, 0.55f},
    {"level_up", 1, 0.0f, 0.55f},
    {"wave_announced", 1, 0.0f, 0.38f},
    {"ship_lost", 1, 0.0f, 0.70f},
    {"button_hover", 2, 0.8f, 0.14f},
    {"button_press", 2, 0.0f, 0.30f},
}};

constexpr const CueTraits& TraitsOf(Cue cue) {
  return kCueTraits[static_cast<size_t>(cue)];
}

// Every cue rendered as mono floats at kSampleRate. The noise in the effects comes from the
// seed, so one seed always gives the same samples.
class CueBank {
 public:
  explicit CueBank(uint32_t seed = 1);
  // A bank whose cues are made one at a time by MakeNext, for a program with no thread to make
  // them on while the game starts (the page): each call is a few milliseconds of one frame.
  struct OneAtATime {};
  CueBank(OneAtATime, uint32_t seed = 1) : Seed_(seed) {}
  // Makes the next cue not yet made; false once every cue is made. Until then the cues not made
  // are silent.
  bool MakeNext();
  std::span<const float> Samples(Cue cue) const { return Samples_[static_cast<size_t>(cue)]; }

 private:
  uint32_t Seed_;
  size_t Made_ = 0;
  std::array<std::vector<float>, kCueCount> Samples_;
};

}  // namespace audio
