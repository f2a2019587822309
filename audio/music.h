// The background music: a quiet loop composed as it plays, in A minor at 80 beats a minute.
// Every eight bars it picks a chord progression, which instruments play (pad, bass, a plucked
// arpeggio) and a fresh arpeggio rhythm, all from its seed, so ten minutes of it never settle
// into one repeating phrase. It runs on the audio thread with a fixed set of note slots and
// never allocates.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <random>

namespace audio {

class Music {
 public:
  static constexpr size_t kNotes = 24;
  static constexpr int kStepsPerBar = 16;
  static constexpr int kBarsPerSection = 8;

  explicit Music(uint32_t seed = 1);

  // Adds the next frames of music (interleaved stereo) into the buffer, its gain gliding from
  // one value to the other across the frames.
  void AddTo(float* stereo, size_t frames, float fromGain, float toGain);

  // What the current section plays, for tests and curious readers.
  int Progression() const { return Progression_; }
  uint32_t Instruments() const { return Instruments_; }
  uint16_t Rhythm() const { return Rhythm_; }

  enum Instrument : uint32_t { kPad = 1, kBass = 2, kArpeggio = 4 };

 private:
  // A sine; a triangle; or warm, a sine with its second and third harmonics, which small
  // speakers give where they cannot give the fundamental itself, so the low notes are heard.
  enum class Wave : uint8_t { Sine, Triangle, Warm };
  struct Note {
    float Phase = 0.0f;
    float Phase2 = 0.0f;  // a second, detuned oscillator for the pad
    float Step = 0.0f;    // phase advance a sample
    float Step2 = 0.0f;
    float Level = 0.0f;
    float Attack = 0.0f;   // level gained a sample while rising
    float Decay = 1.0f;    // level kept a sample once risen
    float Release = 0.0f;  // level lost a sample once held out
    int Remaining = 0;     // samples before the release
    bool Rising = true;
    Wave Shape = Wave::Sine;
    float GainLeft = 0.0f;
    float GainRight = 0.0f;
    bool Active = false;
  };

  void NextStep();
  void StartSection();
  void StartNote(int semitonesFromA, Wave shape, bool detuned, float seconds, float attack,
                 float decay, float release, float gain, float pan);
  float Random();

  std::minstd_rand Random_;
  std::array<Note, kNotes> Notes_{};
  int StepSamples_ = 0;
  int UntilStep_ = 0;
  int Step_ = 0;  // steps into the section
  int Progression_ = 0;
  uint32_t Instruments_ = kPad;
  uint16_t Rhythm_ = 0;
};

}  // namespace audio
