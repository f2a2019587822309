// The sound effects' synthesiser: each effect is a few layers (an oscillator or noise, a pitch
// sweep, an envelope and a filter), rendered once at start-up into a mono buffer.
#pragma once

#include <cstdint>
#include <random>
#include <span>

#include "audio/sample_rate.h"

namespace audio {

enum class Wave { Sine, Pulse, Triangle, Saw, Noise };
enum class Filter { None, LowPass, BandPass, HighPass };

// One voice of an effect. Frequencies sweep exponentially from start to end over the layer.
// For noise, the frequency is the rate at which a new random value is held (lower is grittier;
// 0 is a fresh value every sample).
struct Layer {
  Wave wave = Wave::Sine;
  float startSeconds = 0.0f;  // where the layer begins inside the effect
  float seconds = 0.1f;       // how long it lasts
  float startHz = 440.0f;
  float endHz = 440.0f;
  float duty = 0.5f;       // the pulse's width, 0..1
  float attack = 0.002f;   // linear rise, seconds
  float decay = 0.0f;      // exponential fall's time constant after the attack; 0 holds
  float release = 0.005f;  // linear fade at the very end, so no layer ends in a click
  float gain = 1.0f;
  Filter filter = Filter::None;
  float cutoffStartHz = 1000.0f;
  float cutoffEndHz = 1000.0f;
  float resonance = 0.707f;  // the filter's Q
  float vibratoHz = 0.0f;
  float vibratoDepth = 0.0f;  // a fraction of the frequency
};

// Adds the layer into the buffer (which starts at the effect's time 0), clipped to its end.
void AddLayer(const Layer& layer, std::span<float> out, std::minstd_rand& noise);

// Scales the buffer so its largest magnitude is the given peak (a silent buffer stays silent).
void NormalisePeak(std::span<float> samples, float peak);

}  // namespace audio
