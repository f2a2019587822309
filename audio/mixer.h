// The mixer: a fixed pool of voices playing the bank's cues into interleaved stereo floats.
// The game thread calls Play, SetVolume and SetMuted; the audio thread calls only Mix. They
// share nothing but a lock-free command queue and two atomics, and Mix never allocates.
#pragma once

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <random>

#include "audio/command_queue.h"
#include "audio/cues.h"
#include "audio/music.h"
#include "audio/sample_rate.h"

namespace audio {

// The loudness of a volume setting 0..100 as a gain: a square law, so equal steps of the
// setting sound like roughly equal steps of loudness.
float VolumeGain(int volume);

// A pan in -1 (left) .. +1 (right) from a position x on a field from -halfWidth to +halfWidth,
// kept inside ±0.8 so nothing disappears into one ear.
float PanFromX(float x, float halfWidth);

class Mixer {
 public:
  static constexpr size_t kVoices = 32;
  static constexpr size_t kQueueCapacity = 256;

  // The bank must outlive the mixer. The seed drives each play's slight change of pitch.
  explicit Mixer(const CueBank& bank, uint32_t seed = 1);

  // Game thread. Asks for the cue at a pan in -1..+1. False only when the queue is full (the
  // request is dropped); a request over the cue's voice limit is dropped later, in Mix.
  bool Play(Cue cue, float pan = 0.0f);
  // Game thread. Cuts every sound at once (a new game, the program closing).
  bool StopAll();
  void SetVolume(int volume);  // clamped to 0..100
  int Volume() const { return Volume_.load(std::memory_order_relaxed); }
  void SetMuted(bool muted) { Muted_.store(muted, std::memory_order_relaxed); }
  bool Muted() const { return Muted_.load(std::memory_order_relaxed); }
  // Game thread. The background music, on or off on its own (off at first); it fades in and
  // out over half a second. Mute and volume act on it as on the effects.
  void SetMusicOn(bool on) { MusicOn_.store(on, std::memory_order_relaxed); }
  bool MusicOn() const { return MusicOn_.load(std::memory_order_relaxed); }
  // Game thread. The music's own level 0..100 (clamped; 100 at first) under the volume, with the
  // same square law; a change glides at the fade's pace.
  void SetMusicVolume(int volume);
  int MusicVolume() const { return MusicVolume_.load(std::memory_order_relaxed); }

  // Audio thread. Fills frames × 2 floats (left, right) and never leaves ±1. While muted the
  // voices keep moving on, so unmuting does not bring back a stale sound, and the output is
  // exact silence.
  void Mix(float* stereo, size_t frames);

  // Audio thread (or a test between Mix calls).
  int ActiveVoices() const;
  int ActiveVoices(Cue cue) const;

 private:
  struct Command {
    enum class Kind : uint8_t { Play, StopAll } What = Kind::Play;
    Cue Which = Cue::PlayerVolley;
    float Pan = 0.0f;
  };
  struct Voice {
    const float* Samples = nullptr;  // null: the voice is free
    size_t Length = 0;
    double Position = 0.0;
    double Rate = 1.0;
    float GainLeft = 0.0f;
    float GainRight = 0.0f;
    Cue Which = Cue::PlayerVolley;
  };

  void TakeCommands();
  void Start(Cue cue, float pan);
  void AddVoices(float* stereo, size_t frames);
  void AddMusic(float* stereo, size_t frames);
  void Limit(float* stereo, size_t frames);

  const CueBank& Bank_;
  CommandQueue<Command, kQueueCapacity> Commands_;
  std::atomic<int> Volume_{100};
  std::atomic<bool> Muted_{false};
  std::atomic<bool> MusicOn_{false};
  std::atomic<int> MusicVolume_{100};

  // Audio thread only.
  std::array<Voice, kVoices> Voices_{};
  std::minstd_rand Pitch_;
  Music Music_;
  float MusicGain_ = 0.0f;
  float LimiterGain_ = 1.0f;
  float MasterGain_ = -1.0f;  // below 0: not mixed yet, so the first buffer starts at the target
};

}  // namespace audio
