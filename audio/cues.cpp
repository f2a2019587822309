// The recipe of each cue: which layers make it, and how loud and how often it may sound.
// Loudness follows how often a cue comes: the volleys that repeat all game long are quiet
// ticks; the rare events (boss, ship lost) are the loudest.
#include "audio/cues.h"

#include <algorithm>
#include <cmath>
#include <random>

#include "audio/synth.h"

namespace audio {
namespace {

float NoteHz(int semitonesFromA4) {
  return 440.0f * std::pow(2.0f, static_cast<float>(semitonesFromA4) / 12.0f);
}

// A bright, short zap falling in pitch, with a breath of noise for its front.
std::vector<Layer> PlayerVolley() {
  Layer zap{.wave = Wave::Pulse,
            .seconds = 0.09f,
            .startHz = 1500,
            .endHz = 420,
            .duty = 0.25f,
            .attack = 0.001f,
            .decay = 0.03f,
            .filter = Filter::LowPass,
            .cutoffStartHz = 7000,
            .cutoffEndHz = 1500};
  Layer hiss{.wave = Wave::Noise,
             .seconds = 0.03f,
             .startHz = 0,
             .endHz = 0,
             .attack = 0.0005f,
             .decay = 0.008f,
             .gain = 0.35f,
             .filter = Filter::HighPass,
             .cutoffStartHz = 4000,
             .cutoffEndHz = 4000};
  return {zap, hiss};
}

// A soft, low, round blip: it must sit under the player's own volley.
std::vector<Layer> EnemyVolley() {
  Layer blip{.wave = Wave::Triangle,
             .seconds = 0.11f,
             .startHz = 520,
             .endHz = 260,
             .attack = 0.004f,
             .decay = 0.04f};
  return {blip};
}

// A metallic clank: a ringing band of noise over a short square knock.
std::vector<Layer> EnemyHit() {
  Layer ring{.wave = Wave::Noise,
             .seconds = 0.08f,
             .startHz = 0,
             .endHz = 0,
             .attack = 0.0005f,
             .decay = 0.02f,
             .filter = Filter::BandPass,
             .cutoffStartHz = 3200,
             .cutoffEndHz = 2400,
             .resonance = 6.0f};
  Layer knock{.wave = Wave::Pulse,
              .seconds = 0.06f,
              .startHz = 340,
              .endHz = 160,
              .duty = 0.4f,
              .attack = 0.0005f,
              .decay = 0.018f,
              .gain = 0.5f};
  return {ring, knock};
}

// A burst: crunchy noise whose low-pass closes, over a falling thump.
std::vector<Layer> EnemyExplode() {
  Layer blast{.wave = Wave::Noise,
              .seconds = 0.55f,
              .startHz = 9000,
              .endHz = 2500,
              .attack = 0.002f,
              .decay = 0.14f,
              .filter = Filter::LowPass,
              .cutoffStartHz = 5000,
              .cutoffEndHz = 250,
              .resonance = 1.0f};
  Layer thump{.wave = Wave::Sine,
              .seconds = 0.3f,
              .startHz = 150,
              .endHz = 45,
              .attack = 0.002f,
              .decay = 0.09f,
              .gain = 0.9f};
  return {blast, thump};
}

// A long rolling detonation: a chain of blasts over a deep rumble that slowly dies.
std::vector<Layer> BossExplode() {
  std::vector<Layer> layers;
  const float starts[] = {0.0f, 0.28f, 0.62f, 0.95f, 1.4f};
  const float cutoffs[] = {4500, 3500, 3000, 2200, 1600};
  for (size_t i = 0; i < std::size(starts); ++i) {
    layers.push_back(Layer{.wave = Wave::Noise,
                           .startSeconds = starts[i],
                           .seconds = 0.9f,
                           .startHz = 6000,
                           .endHz = 1500,
                           .attack = 0.003f,
                           .decay = 0.22f,
                           .gain = 1.0f - 0.12f * static_cast<float>(i),
                           .filter = Filter::LowPass,
                           .cutoffStartHz = cutoffs[i],
                           .cutoffEndHz = 150,
                           .resonance = 1.2f});
  }
  layers.push_back(Layer{.wave = Wave::Noise,
                         .seconds = 2.6f,
                         .startHz = 0,
                         .endHz = 0,
                         .attack = 0.01f,
                         .decay = 0.9f,
                         .gain = 1.6f,
                         .filter = Filter::LowPass,
                         .cutoffStartHz = 400,
                         .cutoffEndHz = 60});
  layers.push_back(Layer{.wave = Wave::Sine,
                         .seconds = 1.8f,
                         .startHz = 70,
                         .endHz = 28,
                         .attack = 0.005f,
                         .decay = 0.5f,
                         .gain = 0.8f});
  return layers;
}

// A bright rising arpeggio, C major up an octave, with a sparkle on the top note.
std::vector<Layer> PowerUp() {
  std::vector<Layer> layers;
  const int notes[] = {3, 7, 10, 15};  // C5 E5 G5 C6
  for (size_t i = 0; i < std::size(notes); ++i) {
    const float hz = NoteHz(notes[i]);
    const bool last = i + 1 == std::size(notes);
    layers.push_back(Layer{.wave = Wave::Pulse,
                           .startSeconds = 0.055f * static_cast<float>(i),
                           .seconds = last ? 0.22f : 0.07f,
                           .startHz = hz,
                           .endHz = hz,
                           .duty = 0.125f,
                           .attack = 0.002f,
                           .decay = last ? 0.09f : 0.0f,
                           .filter = Filter::LowPass,
                           .cutoffStartHz = 6000,
                           .cutoffEndHz = 3000});
  }
  const float top = NoteHz(27);
  layers.push_back(Layer{.wave = Wave::Sine,
                         .startSeconds = 0.165f,
                         .seconds = 0.2f,
                         .startHz = top,
                         .endHz = top,
                         .attack = 0.002f,
                         .decay = 0.06f,
                         .gain = 0.4f,
                         .vibratoHz = 18,
                         .vibratoDepth = 0.01f});
  return layers;
}

// A harsh, buzzing jolt: a detuned saw pair falling fast, behind a resonant growl of noise.
std::vector<Layer> ShipHit() {
  Layer buzz{.wave = Wave::Saw,
             .seconds = 0.32f,
             .startHz = 330,
             .endHz = 70,
             .attack = 0.001f,
             .decay = 0.1f,
             .filter = Filter::LowPass,
             .cutoffStartHz = 3500,
             .cutoffEndHz = 400,
             .resonance = 4.0f};
  Layer detuned = buzz;
  detuned.startHz = 347;
  detuned.endHz = 74;
  Layer crack{.wave = Wave::Noise,
              .seconds = 0.12f,
              .startHz = 4000,
              .endHz = 1200,
              .attack = 0.0005f,
              .decay = 0.04f,
              .gain = 0.7f};
  return {buzz, detuned, crack};
}

// A brass-like fanfare: two quick pick-up notes, then a full chord of detuned saws whose
// filter swells open and closes again, as a horn section would.
std::vector<Layer> LevelUp() {
  std::vector<Layer> layers;
  const float pickUp = NoteHz(5);  // D5
  for (int i = 0; i < 2; ++i) {
    layers.push_back(Layer{.wave = Wave::Saw,
                           .startSeconds = 0.09f * static_cast<float>(i),
                           .seconds = 0.075f,
                           .startHz = pickUp,
                           .endHz = pickUp,
                           .attack = 0.004f,
                           .release = 0.02f,
                           .gain = 0.7f,
                           .filter = Filter::LowPass,
                           .cutoffStartHz = 2500,
                           .cutoffEndHz = 1500});
  }
  const int chord[] = {-14, -2, 2, 5, 10};  // G3 G4 B4 D5 G5
  for (int note : chord) {
    for (float detune : {0.997f, 1.003f}) {
      const float hz = NoteHz(note) * detune;
      layers.push_back(Layer{.wave = Wave::Saw,
                             .startSeconds = 0.18f,
                             .seconds = 0.75f,
                             .startHz = hz,
                             .endHz = hz,
                             .attack = 0.03f,
                             .decay = 0.5f,
                             .release = 0.12f,
                             .gain = note == -14 ? 0.6f : 0.35f,
                             .filter = Filter::LowPass,
                             .cutoffStartHz = 4500,
                             .cutoffEndHz = 700,
                             .resonance = 1.2f,
                             .vibratoHz = 5.5f,
                             .vibratoDepth = 0.004f});
    }
  }
  return layers;
}

// A calm two-tone chime, like a ship's alert: low then high, soft sines with a bell overtone.
std::vector<Layer> WaveAnnounced() {
  std::vector<Layer> layers;
  const int notes[] = {0, 7};  // A4 E5
  for (size_t i = 0; i < std::size(notes); ++i) {
    const float hz = NoteHz(notes[i]);
    const float start = 0.16f * static_cast<float>(i);
    layers.push_back(Layer{.wave = Wave::Sine,
                           .startSeconds = start,
                           .seconds = 0.45f,
                           .startHz = hz,
                           .endHz = hz,
                           .attack = 0.01f,
                           .decay = 0.16f,
                           .release = 0.04f});
    layers.push_back(Layer{.wave = Wave::Sine,
                           .startSeconds = start,
                           .seconds = 0.3f,
                           .startHz = 2.76f * hz,
                           .endHz = 2.76f * hz,
                           .attack = 0.005f,
                           .decay = 0.06f,
                           .gain = 0.25f});
  }
  return layers;
}

// A long, sad fall: a saw sliding down three octaves as its filter closes, over a blast.
std::vector<Layer> ShipLost() {
  Layer fall{.wave = Wave::Saw,
             .startSeconds = 0.05f,
             .seconds = 1.3f,
             .startHz = 440,
             .endHz = 55,
             .attack = 0.01f,
             .decay = 0.6f,
             .release = 0.1f,
             .filter = Filter::LowPass,
             .cutoffStartHz = 3000,
             .cutoffEndHz = 200,
             .resonance = 2.5f,
             .vibratoHz = 7,
             .vibratoDepth = 0.02f};
  Layer blast{.wave = Wave::Noise,
              .seconds = 0.8f,
              .startHz = 7000,
              .endHz = 1500,
              .attack = 0.002f,
              .decay = 0.2f,
              .gain = 1.2f,
              .filter = Filter::LowPass,
              .cutoffStartHz = 4000,
              .cutoffEndHz = 150};
  Layer thump{.wave = Wave::Sine,
              .seconds = 0.5f,
              .startHz = 110,
              .endHz = 35,
              .attack = 0.002f,
              .decay = 0.15f};
  return {fall, blast, thump};
}

// A tiny soft tick, high and glassy.
std::vector<Layer> ButtonHover() {
  Layer tick{.wave = Wave::Sine,
             .seconds = 0.035f,
             .startHz = 2100,
             .endHz = 1900,
             .attack = 0.001f,
             .decay = 0.01f};
  return {tick};
}

// A firm click that steps up a fourth: "accepted".
std::vector<Layer> ButtonPress() {
  Layer click{.wave = Wave::Pulse,
              .seconds = 0.04f,
              .startHz = 660,
              .endHz = 660,
              .duty = 0.5f,
              .attack = 0.001f,
              .filter = Filter::LowPass,
              .cutoffStartHz = 3000,
              .cutoffEndHz = 3000};
  Layer confirm = click;
  confirm.startSeconds = 0.045f;
  confirm.seconds = 0.09f;
  confirm.startHz = confirm.endHz = 880;
  confirm.decay = 0.04f;
  return {click, confirm};
}

std::vector<Layer> RecipeOf(Cue cue) {
  switch (cue) {
    case Cue::PlayerVolley:
      return PlayerVolley();
    case Cue::EnemyVolley:
      return EnemyVolley();
    case Cue::EnemyHit:
      return EnemyHit();
    case Cue::EnemyExplode:
      return EnemyExplode();
    case Cue::BossExplode:
      return BossExplode();
    case Cue::PowerUp:
      return PowerUp();
    case Cue::ShipHit:
      return ShipHit();
    case Cue::LevelUp:
      return LevelUp();
    case Cue::WaveAnnounced:
      return WaveAnnounced();
    case Cue::ShipLost:
      return ShipLost();
    case Cue::ButtonHover:
      return ButtonHover();
    case Cue::ButtonPress:
      return ButtonPress();
  }
  return {};
}

}  // namespace

CueBank::CueBank(uint32_t seed) : Seed_(seed) {
  while (MakeNext()) {
  }
}

bool CueBank::MakeNext() {
  if (Made_ >= kCueCount) return false;
  const size_t i = Made_++;
  const auto cue = static_cast<Cue>(i);
  const std::vector<Layer> layers = RecipeOf(cue);
  float seconds = 0.0f;
  for (const Layer& layer : layers) seconds = std::max(seconds, layer.startSeconds + layer.seconds);
  std::vector<float>& samples = Samples_[i];
  samples.assign(static_cast<size_t>(std::ceil(seconds * kSampleRate)), 0.0f);
  // Each cue has its own noise stream, so changing one recipe leaves the others' samples be.
  std::minstd_rand noise(Seed_ * 7919u + static_cast<uint32_t>(i) + 1u);
  for (const Layer& layer : layers) AddLayer(layer, samples, noise);
  NormalisePeak(samples, kCueTraits[i].Peak);
  return true;
}

}  // namespace audio
