// The mixer: a storm of cues never leaves full scale, voice limits hold, mute is exact
// silence, volume scales, pan places a cue, and one seed mixes the same every time.
#include "audio/mixer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "audio/cues.h"
#include "harness/mixed_sound.h"

namespace {

using audio::Cue;
using audio::Mixer;

// Drives the mixer without an audio device: cues are requested with Play, buffers are mixed, then
// the samples and voice counts are checked. A request waits in a queue until the next mix, so each
// test mixes at least one buffer before it counts voices. The output is interleaved stereo, left
// sample first. Mixers given equal seeds can be compared sample by sample.
TEST(Mixer, AStormOfCuesNeverClipsAndKeepsEachCueToItsLimit) {
  Mixer mixer(SharedBank(), 9);
  float peak = 0.0f;
  std::vector<float> buffer(kMixFrames * 2);
  // Every cue asked for 100 times in one go, every buffer for three seconds, from all sides.
  for (int b = 0; b < 280; ++b) {
    for (int n = 0; n < 100; ++n) {
      // The pan cycles through -1, 0 and 1 as n % 3 runs through 0, 1 and 2.
      mixer.Play(static_cast<Cue>(static_cast<size_t>(n) % audio::kCueCount),
                 static_cast<float>(n % 3) - 1.0f);
    }
    mixer.Mix(buffer.data(), kMixFrames);
    for (float s : buffer) {
      ASSERT_TRUE(std::isfinite(s));
      peak = std::max(peak, std::fabs(s));
    }
    for (size_t i = 0; i < audio::kCueCount; ++i) {
      const auto cue = static_cast<Cue>(i);
      ASSERT_LE(mixer.ActiveVoices(cue), audio::TraitsOf(cue).MaxVoices);
    }
    ASSERT_LE(mixer.ActiveVoices(), static_cast<int>(Mixer::kVoices));
  }
  // The ceiling is 0.9, with a millionth allowed for float rounding.
  EXPECT_LE(peak, 0.9f + 1e-6f);
  EXPECT_GT(peak, 0.5f);  // the limiter presses the storm down, it does not silence it
}

TEST(Mixer, TwentyOneEnemiesFiringSoundAsAFew) {
  Mixer mixer(SharedBank());
  for (int i = 0; i < 21; ++i) mixer.Play(Cue::EnemyVolley);
  MixBuffers(mixer, 1);
  EXPECT_EQ(mixer.ActiveVoices(Cue::EnemyVolley), audio::TraitsOf(Cue::EnemyVolley).MaxVoices);
  // The total equals the cue's own count, so the requests over the limit took no voice at all.
  EXPECT_EQ(mixer.ActiveVoices(), audio::TraitsOf(Cue::EnemyVolley).MaxVoices);
  // Once they have ended, the cue can sound again.
  MixBuffers(mixer, 40);
  EXPECT_EQ(mixer.ActiveVoices(), 0);
  mixer.Play(Cue::EnemyVolley);
  MixBuffers(mixer, 1);
  EXPECT_EQ(mixer.ActiveVoices(Cue::EnemyVolley), 1);
}

TEST(Mixer, MuteIsExactSilenceAndTimeGoesOnUnderIt) {
  Mixer mixer(SharedBank());
  mixer.SetMuted(true);
  for (int n = 0; n < 30; ++n) mixer.Play(static_cast<Cue>(static_cast<size_t>(n) % 12));
  const std::vector<float> muted = MixBuffers(mixer, 10);
  const std::vector<float> zeros(muted.size(), 0.0f);
  // Compares bytes, so even a negative zero, which == would accept, fails here.
  EXPECT_EQ(std::memcmp(muted.data(), zeros.data(), muted.size() * sizeof(float)), 0);
  EXPECT_GT(mixer.ActiveVoices(), 0);

  // The cues went on playing while muted: after they would have ended, unmuting is silent.
  MixBuffers(mixer, 300);
  mixer.SetMuted(false);
  EXPECT_EQ(PeakOf(MixBuffers(mixer, 2)), 0.0f);
  mixer.Play(Cue::PowerUp);
  EXPECT_GT(PeakOf(MixBuffers(mixer, 2)), 0.05f);
}

TEST(Mixer, VolumeScalesTheOutput) {
  // One seed for all three, so that pitch variation cannot make the samples differ and only volume
  // does.
  Mixer full(SharedBank(), 4);
  Mixer half(SharedBank(), 4);
  Mixer none(SharedBank(), 4);
  // Set before the first buffer: the comparison below starts at sample 0, so no glide down from
  // full volume may show there.
  half.SetVolume(50);
  none.SetVolume(0);
  for (Mixer* mixer : {&full, &half, &none}) {
    mixer->Play(Cue::ShipHit, -0.5f);
    mixer->Play(Cue::EnemyExplode, 0.3f);
  }
  const std::vector<float> loud = MixBuffers(full, 20);
  const std::vector<float> quiet = MixBuffers(half, 20);
  ASSERT_GT(PeakOf(loud), 0.1f);
  for (size_t i = 0; i < loud.size(); ++i) {
    // Half volume is a gain of 0.25, so a loud sample of 0.4 must come out as 0.1.
    ASSERT_NEAR(quiet[i], loud[i] * audio::VolumeGain(50), 1e-6f) << i;
  }
  EXPECT_EQ(PeakOf(MixBuffers(none, 20)), 0.0f);

  EXPECT_FLOAT_EQ(audio::VolumeGain(50), 0.25f);
  // Volumes outside 0 to 100 are clamped: 150 reads back as 100 and -3 as 0.
  full.SetVolume(150);
  EXPECT_EQ(full.Volume(), 100);
  full.SetVolume(-3);
  EXPECT_EQ(full.Volume(), 0);
}

TEST(Mixer, AVolumeChangeGlidesAcrossOneBuffer) {
  Mixer mixer(SharedBank());
  mixer.Play(Cue::BossExplode);
  MixBuffers(mixer, 5);
  mixer.SetVolume(0);
  const std::vector<float> fading = MixBuffers(mixer, 1);
  // The first 64 floats are 32 stereo frames, where the old volume must still be heard.
  EXPECT_GT(PeakOf({fading.begin(), fading.begin() + 64}), 0.0f);
  // This is the left sample of the last frame: the glide has to reach exact zero within the
  // buffer.
  EXPECT_EQ(fading[fading.size() - 2], 0.0f);
  EXPECT_EQ(PeakOf(MixBuffers(mixer, 1)), 0.0f);
}

TEST(Mixer, PanPlacesTheCue) {
  struct Case {
    float Pan;
    bool LeftLouder;
  };
  for (const Case c : {Case{-1.0f, true}, Case{1.0f, false}}) {
    Mixer mixer(SharedBank());
    mixer.Play(Cue::WaveAnnounced, c.Pan);
    const std::vector<float> out = MixBuffers(mixer, 10);
    double left = 0.0;
    double right = 0.0;
    for (size_t i = 0; i < out.size(); i += 2) {
      left += std::fabs(out[i]);
      right += std::fabs(out[i + 1]);
    }
    EXPECT_EQ(left > 10.0 * right, c.LeftLouder) << c.Pan;
    // Both directions are checked, because a cue heard equally on both sides would pass one of
    // them in each case.
    EXPECT_EQ(right > 10.0 * left, !c.LeftLouder) << c.Pan;
  }
  Mixer centred(SharedBank());
  centred.Play(Cue::WaveAnnounced, 0.0f);
  const std::vector<float> out = MixBuffers(centred, 4);
  for (size_t i = 0; i < out.size(); i += 2) ASSERT_EQ(out[i], out[i + 1]);

  // The edge of the field maps to 0.8, not 1, and positions beyond it are clamped there, as 9000
  // shows.
  EXPECT_FLOAT_EQ(audio::PanFromX(-400.0f, 400.0f), -0.8f);
  EXPECT_FLOAT_EQ(audio::PanFromX(0.0f, 400.0f), 0.0f);
  EXPECT_FLOAT_EQ(audio::PanFromX(9000.0f, 400.0f), 0.8f);
}

TEST(Mixer, RepeatedCuesVaryInPitchAndOneSeedMixesTheSame) {
  auto playTwice = [](uint32_t seed) {
    Mixer mixer(SharedBank(), seed);
    mixer.Play(Cue::EnemyHit);
    std::vector<float> first = MixBuffers(mixer, 10);
    // The same mixer plays again, so its random state carries over from the first play instead of
    // restarting at the seed.
    mixer.Play(Cue::EnemyHit);
    std::vector<float> second = MixBuffers(mixer, 10);
    return std::pair{first, second};
  };
  const auto [a1, a2] = playTwice(21);
  const auto [b1, b2] = playTwice(21);
  const auto [c1, c2] = playTwice(22);
  EXPECT_EQ(a1, b1);
  EXPECT_EQ(a2, b2);
  EXPECT_NE(a1, a2);  // the same cue twice is not the same sound twice
  EXPECT_NE(a1, c1);
}

TEST(Mixer, StopAllCutsEverySound) {
  Mixer mixer(SharedBank());
  mixer.Play(Cue::BossExplode);
  mixer.Play(Cue::ShipLost);
  MixBuffers(mixer, 2);
  // Both requests must have become voices by now, or StopAll would have nothing to cut.
  ASSERT_EQ(mixer.ActiveVoices(), 2);
  mixer.StopAll();
  EXPECT_EQ(PeakOf(MixBuffers(mixer, 1)), 0.0f);
  EXPECT_EQ(mixer.ActiveVoices(), 0);
}

TEST(Mixer, AFullQueueDropsRequestsWithoutWaiting) {
  Mixer mixer(SharedBank());
  for (size_t i = 0; i < Mixer::kQueueCapacity; ++i) ASSERT_TRUE(mixer.Play(Cue::ButtonHover));
  EXPECT_FALSE(mixer.Play(Cue::ButtonHover));
  // Mixing one buffer takes requests off the queue, which makes room for the next Play.
  MixBuffers(mixer, 1);
  EXPECT_TRUE(mixer.Play(Cue::ButtonHover));
}

}  // namespace
