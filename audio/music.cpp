// The music's composer and its little synthesiser: soft sines, triangles and warm tones (a sine
// with two harmonics), so it sits under the effects, with slow pads, a round bass and a pluck.
// It is voiced for small speakers too: the pad and the pluck lie above 150 Hz, where a laptop's
// speakers still give sound, and the bass carries harmonics there that let it be heard.
#include "audio/music.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "audio/sample_rate.h"

namespace audio {
namespace {

// Composes the music one step at a time and renders it sample by sample. AddTo drives it: its
// countdown calls NextStep when a step is due, NextStep draws a new section through StartSection
// once the old one has run out, and StartNote puts each due note into a slot that AddTo then
// sounds. The countdown, position and notes persist between calls, so a buffer may end anywhere
// inside a step.
constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;
constexpr int kBeatsPerMinute = 80;
// Times two bars, this must cover kBarsPerSection, or NextStep would index past a progression's
// end.
constexpr int kChordsPerSection = 4;  // one chord every two bars

struct Chord {
  int Root;  // semitones from A
  // Third and Fifth count from the root, not from A: kF is -4, 0 and 3 semitones from A.
  int Third;
  int Fifth;
};

// Four progressions in A minor; a section plays one of them, two bars a chord.
constexpr Chord kAm{0, 3, 7}, kF{-4, 4, 7}, kC{3, 4, 7}, kG{-2, 4, 7}, kEm{-5, 3, 7}, kDm{5, 3, 7};
constexpr Chord kProgressions[][kChordsPerSection] = {
    {kAm, kF, kC, kG},
    {kAm, kEm, kF, kG},
    {kDm, kAm, kF, kEm},
    {kAm, kC, kG, kDm},
};
constexpr int kProgressionCount = static_cast<int>(std::size(kProgressions));

// The instruments a section may bring; the pad is in every one, so the music never stops.
constexpr uint32_t kArrangements[] = {
    Music::kPad,
    Music::kPad | Music::kBass,
    Music::kPad | Music::kBass | Music::kArpeggio,
    Music::kPad | Music::kArpeggio,
    Music::kPad | Music::kBass | Music::kArpeggio,
};

// Expects a phase in 0..1: 0 gives -1, 0.25 gives 0 and 0.5 gives +1.
float Triangle(float phase) {
  return phase < 0.5f ? 4.0f * phase - 1.0f : 3.0f - 4.0f * phase;
}

// A sine with its second and third harmonics at 0.7 and 0.45 of it, scaled back to about the
// sine's peak; the harmonics come from the sine and cosine of the fundamental alone.
float Warm(float phase) {
  const float s = std::sin(kTwoPi * phase);
  const float c = std::cos(kTwoPi * phase);
  const float second = 2.0f * s * c;
  const float third = s * (3.0f - 4.0f * s * s);
  return (s + 0.7f * second + 0.45f * third) * 0.6f;
}

}  // namespace

Music::Music(uint32_t seed) : Random_(seed == 0 ? 1 : seed) {
  // 48000 * 60 / 320 = 9000 samples, a sixteenth note of 0.1875 s.
  StepSamples_ = kSampleRate * 60 / (kBeatsPerMinute * 4);
  StartSection();
}

// Both ends can occur, 1 included, so indices drawn from it are wrapped into range.
float Music::Random() {
  return static_cast<float>(Random_() - std::minstd_rand::min()) /
         static_cast<float>(std::minstd_rand::max() - std::minstd_rand::min());
}

void Music::StartSection() {
  // A new progression each time, never the one just played.
  Progression_ =
      (Progression_ + 1 + static_cast<int>(Random() * (kProgressionCount - 1))) % kProgressionCount;
  Instruments_ = kArrangements[static_cast<size_t>(Random() * std::size(kArrangements)) %
                               std::size(kArrangements)];
  // A rhythm of five to eight plucks in the bar's sixteen steps, always one on the beat.
  Rhythm_ = 1;
  const int plucks = 5 + static_cast<int>(Random() * 4.0f);
  for (int i = 1; i < plucks; ++i) {
    // Draws that hit the same step merge into one bit, leaving fewer plucks than draws.
    Rhythm_ |= static_cast<uint16_t>(1u << (static_cast<unsigned>(Random() * 16.0f) & 15u));
  }
}

void Music::StartNote(int semitonesFromA, Wave shape, bool detuned, float seconds, float attack,
                      float decay, float release, float gain, float pan) {
  auto slot = std::find_if(Notes_.begin(), Notes_.end(), [](const Note& n) { return !n.Active; });
  if (slot == Notes_.end()) {
    // All busy: take the quietest, which is the least missed.
    slot = std::min_element(Notes_.begin(), Notes_.end(),
                            [](const Note& a, const Note& b) { return a.Level < b.Level; });
  }
  const float hz = 220.0f * std::pow(2.0f, static_cast<float>(semitonesFromA) / 12.0f);
  const float rate = static_cast<float>(kSampleRate);
  const float angle = (pan + 1.0f) * std::numbers::pi_v<float> / 4.0f;
  Note note;
  note.Step = hz / rate;
  note.Step2 = detuned ? hz * 1.006f / rate : 0.0f;
  note.Attack = 1.0f / std::max(1.0f, attack * rate);
  note.Decay = decay > 0.0f ? std::exp(-1.0f / (decay * rate)) : 1.0f;
  note.Release = 1.0f / std::max(1.0f, release * rate);
  note.Remaining = static_cast<int>(seconds * rate);
  note.Shape = shape;
  note.GainLeft = gain * std::cos(angle);
  note.GainRight = gain * std::sin(angle);
  note.Active = true;
  *slot = note;
}

void Music::NextStep() {
  if (Step_ == kBarsPerSection * kStepsPerBar) {
    Step_ = 0;
    StartSection();
  }
  const int stepInBar = Step_ % kStepsPerBar;
  const int chordIndex = Step_ / (2 * kStepsPerBar);
  const Chord& chord = kProgressions[Progression_][chordIndex];
  const float stepSeconds = static_cast<float>(StepSamples_) / static_cast<float>(kSampleRate);

  if ((Instruments_ & kPad) && Step_ % (2 * kStepsPerBar) == 0) {
    const float hold = 2.0f * kStepsPerBar * stepSeconds;
    // Around A3 (220 Hz): the chord's lowest tone is E3 at 165 Hz.
    const int tones[] = {chord.Root, chord.Root + chord.Third, chord.Root + chord.Fifth};
    for (size_t i = 0; i < std::size(tones); ++i) {
      StartNote(tones[i], Wave::Warm, true, hold, 1.2f, 0.0f, 1.5f, 0.16f,
                static_cast<float>(i) * 0.4f - 0.4f);
    }
  }
  if ((Instruments_ & kBass) && (stepInBar == 0 || stepInBar == 10)) {
    // Around A2 (110 Hz), warm, so its harmonics reach speakers that lose the fundamental.
    StartNote(chord.Root - 12, Wave::Warm, false, 4.0f * stepSeconds, 0.01f, 0.35f, 0.2f, 0.4f,
              0.0f);
  }
  if ((Instruments_ & kArpeggio) && (Rhythm_ >> stepInBar) & 1u) {
    const int tones[] = {chord.Root, chord.Root + chord.Third, chord.Root + chord.Fifth,
                         chord.Root + 12};
    const int tone = tones[static_cast<size_t>(Random() * 4.0f) & 3u];
    StartNote(tone + 12, Wave::Sine, false, 0.6f, 0.004f, 0.18f, 0.1f, 0.16f,
              Random() * 0.8f - 0.4f);
  }
  ++Step_;
}

void Music::AddTo(float* stereo, size_t frames, float fromGain, float toGain) {
  const float gainStep = (toGain - fromGain) / static_cast<float>(frames);
  for (size_t i = 0; i < frames; ++i) {
    if (UntilStep_ == 0) {
      NextStep();
      UntilStep_ = StepSamples_;
    }
    --UntilStep_;
    float left = 0.0f;
    float right = 0.0f;
    for (Note& note : Notes_) {
      if (!note.Active) continue;
      float value = note.Shape == Wave::Sine       ? std::sin(kTwoPi * note.Phase)
                    : note.Shape == Wave::Triangle ? Triangle(note.Phase)
                                                   : Warm(note.Phase);
      if (note.Step2 > 0.0f) value = 0.5f * (value + Triangle(note.Phase2));
      note.Phase += note.Step;
      note.Phase -= std::floor(note.Phase);
      note.Phase2 += note.Step2;
      note.Phase2 -= std::floor(note.Phase2);

      if (note.Remaining > 0) {
        --note.Remaining;
        if (note.Rising) {
          note.Level += note.Attack;
          if (note.Level >= 1.0f) {
            note.Level = 1.0f;
            note.Rising = false;
          }
        } else {
          note.Level *= note.Decay;
        }
      } else {
        note.Level -= note.Release;
        if (note.Level <= 0.0f) {
          note.Active = false;
          continue;
        }
      }
      value *= note.Level;
      left += value * note.GainLeft;
      right += value * note.GainRight;
    }
    const float gain = fromGain + gainStep * static_cast<float>(i + 1);
    stereo[2 * i] += left * gain;
    stereo[2 * i + 1] += right * gain;
  }
}

}  // namespace audio
