// Mixing: start the requested voices within each cue's limit, add every voice in with its
// pitch and pan, then a peak limiter holds the sum under full scale, and the master gain
// (volume, mute) glides across the buffer so a change never clicks.
#include "audio/mixer.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace audio {
namespace {

// Voices sum into the bus at this gain: headroom for a few loud cues before the limiter acts.
constexpr float kBusGain = 0.8f;
// The limiter never lets a sample past this; its gain comes back up over about 100 ms.
constexpr float kLimiterCeiling = 0.9f;
const float kLimiterRelease = 1.0f - std::exp(-1.0f / (0.1f * kSampleRate));
// The music's level in the bus, well under the effects, and how fast it fades in or out.
constexpr float kMusicGain = 0.28f;
constexpr float kMusicFadeSeconds = 0.5f;

constexpr int SumOfVoiceLimits() {
  int sum = 0;
  for (size_t i = 0; i < kCueCount; ++i) sum += TraitsOf(static_cast<Cue>(i)).MaxVoices;
  return sum;
}

}  // namespace

float VolumeGain(int volume) {
  const float v = static_cast<float>(std::clamp(volume, 0, 100)) / 100.0f;
  return v * v;
}

float PanFromX(float x, float halfWidth) {
  if (halfWidth <= 0.0f) return 0.0f;
  return std::clamp(x / halfWidth, -1.0f, 1.0f) * 0.8f;
}

Mixer::Mixer(const CueBank& bank, uint32_t seed)
    : Bank_(bank), Pitch_(seed == 0 ? 1 : seed), Music_(seed) {}

bool Mixer::Play(Cue cue, float pan) {
  return Commands_.Push(Command{Command::Kind::Play, cue, std::clamp(pan, -1.0f, 1.0f)});
}

bool Mixer::StopAll() {
  return Commands_.Push(Command{Command::Kind::StopAll});
}

void Mixer::SetVolume(int volume) {
  Volume_.store(std::clamp(volume, 0, 100), std::memory_order_relaxed);
}

void Mixer::SetMusicVolume(int volume) {
  MusicVolume_.store(std::clamp(volume, 0, 100), std::memory_order_relaxed);
}

int Mixer::ActiveVoices() const {
  return static_cast<int>(std::count_if(Voices_.begin(), Voices_.end(),
                                        [](const Voice& v) { return v.Samples != nullptr; }));
}

int Mixer::ActiveVoices(Cue cue) const {
  return static_cast<int>(std::count_if(Voices_.begin(), Voices_.end(), [cue](const Voice& v) {
    return v.Samples != nullptr && v.Which == cue;
  }));
}

void Mixer::TakeCommands() {
  while (const auto command = Commands_.Pop()) {
    if (command->What == Command::Kind::StopAll) {
      for (Voice& voice : Voices_) voice.Samples = nullptr;
    } else {
      Start(command->Which, command->Pan);
    }
  }
}

void Mixer::Start(Cue cue, float pan) {
  const CueTraits& traits = TraitsOf(cue);
  // Over the limit the new request is dropped: the sounds already playing cover it, and
  // cutting one of them off would click.
  if (ActiveVoices(cue) >= traits.MaxVoices) return;
  const auto free =
      std::find_if(Voices_.begin(), Voices_.end(), [](const Voice& v) { return !v.Samples; });
  if (free == Voices_.end()) return;
  const std::span<const float> samples = Bank_.Samples(cue);
  if (samples.size() < 2) return;

  const double unit = static_cast<double>(Pitch_() - std::minstd_rand::min()) /
                      static_cast<double>(std::minstd_rand::max() - std::minstd_rand::min());
  const double semitones = traits.PitchSpread * (2.0 * unit - 1.0);
  // Constant power: the cue is as loud panned as in the middle.
  const double angle = (static_cast<double>(pan) + 1.0) * std::numbers::pi / 4.0;
  *free = Voice{samples.data(),
                samples.size(),
                0.0,
                std::pow(2.0, semitones / 12.0),
                static_cast<float>(std::cos(angle)),
                static_cast<float>(std::sin(angle)),
                cue};
}

void Mixer::AddVoices(float* stereo, size_t frames) {
  for (Voice& voice : Voices_) {
    if (!voice.Samples) continue;
    const double end = static_cast<double>(voice.Length - 1);
    const float left = voice.GainLeft * kBusGain;
    const float right = voice.GainRight * kBusGain;
    for (size_t i = 0; i < frames; ++i) {
      if (voice.Position >= end) {
        voice.Samples = nullptr;
        break;
      }
      const auto index = static_cast<size_t>(voice.Position);
      const auto fraction = static_cast<float>(voice.Position - static_cast<double>(index));
      const float a = voice.Samples[index];
      const float sample = a + (voice.Samples[index + 1] - a) * fraction;
      stereo[2 * i] += sample * left;
      stereo[2 * i + 1] += sample * right;
      voice.Position += voice.Rate;
    }
  }
}

// The music runs only while it is on or fading out, so when off it costs nothing and, turned on
// again, goes on where it stopped.
void Mixer::AddMusic(float* stereo, size_t frames) {
  const float target = MusicOn() ? kMusicGain * VolumeGain(MusicVolume()) : 0.0f;
  if (target == 0.0f && MusicGain_ == 0.0f) return;
  const float most = kMusicGain * static_cast<float>(frames) / (kMusicFadeSeconds * kSampleRate);
  const float next = std::clamp(target, MusicGain_ - most, MusicGain_ + most);
  Music_.AddTo(stereo, frames, MusicGain_, next);
  MusicGain_ = next;
}

// A peak limiter without look-ahead: the gain drops at once to whatever keeps this sample
// under the ceiling, and recovers smoothly, so a storm of cues is pressed down, not clipped.
void Mixer::Limit(float* stereo, size_t frames) {
  for (size_t i = 0; i < frames; ++i) {
    const float peak = std::max(std::fabs(stereo[2 * i]), std::fabs(stereo[2 * i + 1]));
    const float wanted = peak > kLimiterCeiling ? kLimiterCeiling / peak : 1.0f;
    if (wanted < LimiterGain_) {
      LimiterGain_ = wanted;
    } else {
      LimiterGain_ += (wanted - LimiterGain_) * kLimiterRelease;
    }
    // The recovery may overshoot what this very sample allows; the ceiling still holds.
    const float gain = std::min(LimiterGain_, wanted);
    stereo[2 * i] *= gain;
    stereo[2 * i + 1] *= gain;
  }
}

void Mixer::Mix(float* stereo, size_t frames) {
  static_assert(SumOfVoiceLimits() <= static_cast<int>(kVoices),
                "every cue can reach its limit at once without stealing a voice");
  std::fill(stereo, stereo + 2 * frames, 0.0f);
  TakeCommands();
  AddVoices(stereo, frames);
  AddMusic(stereo, frames);
  Limit(stereo, frames);

  const float target = Muted() ? 0.0f : VolumeGain(Volume());
  const float from = MasterGain_ < 0.0f ? target : MasterGain_;
  MasterGain_ = target;
  if (from == 0.0f && target == 0.0f) {
    std::fill(stereo, stereo + 2 * frames, 0.0f);  // exact zeros, not a sign-flipped -0
    return;
  }
  if (from == target) {
    for (size_t i = 0; i < 2 * frames; ++i) stereo[i] *= target;
    return;
  }
  const float step = (target - from) / static_cast<float>(frames);
  for (size_t i = 0; i < frames; ++i) {
    const float gain = from + step * static_cast<float>(i + 1);
    stereo[2 * i] *= gain;
    stereo[2 * i + 1] *= gain;
  }
}

}  // namespace audio
