// What the sound's tests share: one cue bank made once for the whole test program (making one
// takes a moment), buffers mixed one after another, and the loudness of what came out.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

#include "audio/cues.h"
#include "audio/mixer.h"
#include "audio/sample_rate.h"

// The frames of one mixed buffer, as the audio device asks for them.
inline constexpr std::size_t kMixFrames = 512;

// The bank every mixer of a test program plays, with a fixed seed.
inline const audio::CueBank& SharedBank() {
  static const audio::CueBank bank(3);
  return bank;
}

// Mixes buffers of kMixFrames one after another: interleaved stereo.
inline std::vector<float> MixBuffers(audio::Mixer& mixer, std::size_t buffers) {
  std::vector<float> out(buffers * kMixFrames * 2);
  for (std::size_t b = 0; b < buffers; ++b) mixer.Mix(&out[b * kMixFrames * 2], kMixFrames);
  return out;
}

// About seconds of sound, in whole buffers.
inline std::vector<float> MixSeconds(audio::Mixer& mixer, double seconds) {
  return MixBuffers(mixer, static_cast<std::size_t>(seconds * audio::kSampleRate / kMixFrames));
}

inline float PeakOf(const std::vector<float>& samples) {
  float peak = 0.0f;
  for (float s : samples) peak = std::max(peak, std::fabs(s));
  return peak;
}

inline double RmsOf(const std::vector<float>& samples) {
  double energy = 0.0;
  for (float s : samples) energy += static_cast<double>(s) * s;
  return std::sqrt(energy / static_cast<double>(samples.size()));
}
