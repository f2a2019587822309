// Oscillators with band-limited edges (polyBLEP), a held-noise source, a linear-attack
// exponential-decay envelope, and a state-variable filter whose cutoff sweeps with the layer.
#include "audio/synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace audio {
namespace {

constexpr double kPi = std::numbers::pi;

// Softens a hard edge at phase 0 of a wave whose phase step is dt (both in cycles): without it
// a square or saw at a few kHz folds loud partials back into the audible band.
double PolyBlep(double t, double dt) {
  if (t < dt) {
    t /= dt;
    return t + t - t * t - 1.0;
  }
  if (t > 1.0 - dt) {
    t = (t - 1.0) / dt;
    return t * t + t + t + 1.0;
  }
  return 0.0;
}

double Oscillate(Wave wave, double phase, double dt, double duty) {
  switch (wave) {
    case Wave::Sine:
      return std::sin(2.0 * kPi * phase);
    case Wave::Triangle:
      return phase < 0.5 ? 4.0 * phase - 1.0 : 3.0 - 4.0 * phase;
    case Wave::Saw:
      return 2.0 * phase - 1.0 - PolyBlep(phase, dt);
    case Wave::Pulse: {
      double value = phase < duty ? 1.0 : -1.0;
      value += PolyBlep(phase, dt);
      value -= PolyBlep(std::fmod(phase + 1.0 - duty, 1.0), dt);
      return value;
    }
    case Wave::Noise:
      break;
  }
  return 0.0;
}

// A topology-preserving state-variable filter: stable while its cutoff moves every sample.
class StateVariableFilter {
 public:
  void Tune(double cutoffHz, double q) {
    const double limited = std::clamp(cutoffHz, 10.0, 0.45 * kSampleRate);
    const double g = std::tan(kPi * limited / kSampleRate);
    k_ = 1.0 / q;
    a1_ = 1.0 / (1.0 + g * (g + k_));
    a2_ = g * a1_;
    a3_ = g * a2_;
  }

  double Process(double input, Filter mode) {
    const double v3 = input - ic2eq_;
    const double v1 = a1_ * ic1eq_ + a2_ * v3;
    const double v2 = ic2eq_ + a2_ * ic1eq_ + a3_ * v3;
    ic1eq_ = 2.0 * v1 - ic1eq_;
    ic2eq_ = 2.0 * v2 - ic2eq_;
    switch (mode) {
      case Filter::LowPass:
        return v2;
      case Filter::BandPass:
        return v1;
      case Filter::HighPass:
        return input - k_ * v1 - v2;
      case Filter::None:
        break;
    }
    return input;
  }

 private:
  double k_ = 1.0;
  double a1_ = 0.0;
  double a2_ = 0.0;
  double a3_ = 0.0;
  double ic1eq_ = 0.0;
  double ic2eq_ = 0.0;
};

// The filter's cutoff follows its sweep in steps this many samples apart: a sixth of a
// millisecond is far finer than the ear follows, and saves most of the start-up time.
constexpr size_t kRetuneEvery = 8;

double Sweep(double from, double to, double progress) {
  if (from <= 0.0 || to <= 0.0) return from + (to - from) * progress;
  return from * std::pow(to / from, progress);
}

double EnvelopeAt(const Layer& layer, double t, double length) {
  double level = 1.0;
  if (layer.attack > 0.0f && t < layer.attack) {
    level = t / layer.attack;
  } else if (layer.decay > 0.0f) {
    level = std::exp(-(t - layer.attack) / layer.decay);
  }
  const double untilEnd = length - t;
  if (layer.release > 0.0f && untilEnd < layer.release) {
    level *= std::max(0.0, untilEnd / layer.release);
  }
  return level;
}

}  // namespace

void AddLayer(const Layer& layer, std::span<float> out, std::minstd_rand& noise) {
  const auto first = static_cast<size_t>(std::lround(layer.startSeconds * kSampleRate));
  const auto count = static_cast<size_t>(std::lround(layer.seconds * kSampleRate));
  if (first >= out.size() || count == 0) return;
  const size_t last = std::min(out.size(), first + count);
  const double length = layer.seconds;

  StateVariableFilter filter;
  double phase = 0.0;
  double held = 0.0;
  double holdPhase = 1.0;  // draws a fresh noise value on the first sample
  for (size_t i = first; i < last; ++i) {
    const double t = static_cast<double>(i - first) / kSampleRate;
    const double progress = t / length;
    double hz = Sweep(layer.startHz, layer.endHz, progress);
    if (layer.vibratoDepth > 0.0f) {
      hz *= 1.0 + layer.vibratoDepth * std::sin(2.0 * kPi * layer.vibratoHz * t);
    }
    const double dt = std::clamp(hz / kSampleRate, 0.0, 0.5);

    double value = 0.0;
    if (layer.wave == Wave::Noise) {
      holdPhase += dt;
      if (hz <= 0.0 || holdPhase >= 1.0) {
        holdPhase -= std::floor(holdPhase);
        held = 2.0 * (static_cast<double>(noise() - std::minstd_rand::min()) /
                      static_cast<double>(std::minstd_rand::max() - std::minstd_rand::min())) -
               1.0;
      }
      value = held;
    } else {
      value = Oscillate(layer.wave, phase, dt, layer.duty);
      phase += dt;
      phase -= std::floor(phase);
    }

    if (layer.filter != Filter::None) {
      if ((i - first) % kRetuneEvery == 0) {
        filter.Tune(Sweep(layer.cutoffStartHz, layer.cutoffEndHz, progress), layer.resonance);
      }
      value = filter.Process(value, layer.filter);
    }
    out[i] += static_cast<float>(value * EnvelopeAt(layer, t, length) * layer.gain);
  }
}

void NormalisePeak(std::span<float> samples, float peak) {
  float largest = 0.0f;
  for (float s : samples) largest = std::max(largest, std::fabs(s));
  if (largest == 0.0f) return;
  const float scale = peak / largest;
  for (float& s : samples) s *= scale;
}

}  // namespace audio
