// The background music: quiet, on and off on its own with a fade, heard on small speakers, the
// same for a seed, and varied enough over ten minutes of play that no section is heard again and
// again.
#include "audio/music.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <set>
#include <tuple>
#include <vector>

#include "audio/cues.h"
#include "audio/mixer.h"
#include "audio/sample_rate.h"
#include "harness/mixed_sound.h"

namespace {

using audio::Mixer;

TEST(Music, IsOffAtFirstAndQuietWhenOn) {
  Mixer mixer(SharedBank(), 2);
  EXPECT_FALSE(mixer.MusicOn());
  EXPECT_EQ(PeakOf(MixSeconds(mixer, 1.0)), 0.0f);

  mixer.SetMusicOn(true);
  const std::vector<float> music = MixSeconds(mixer, 30.0);
  // Under the player's own volley at its loudest, and never nothing.
  EXPECT_LT(PeakOf(music), 0.25f);
  EXPECT_GT(RmsOf(music), 0.005);
}

// The share of the energy of both channels that a second-order high-pass at cutoff Hz lets
// through: roughly what a laptop's small speakers, which give little below it, can play.
double ShareAbove(const std::vector<float>& stereo, double cutoff) {
  // A Butterworth biquad (Q = 1/sqrt 2) by the bilinear transform.
  const double w = 2.0 * std::numbers::pi * cutoff / audio::kSampleRate;
  const double alpha = std::sin(w) / std::sqrt(2.0);
  const double a0 = 1.0 + alpha;
  const double b0 = (1.0 + std::cos(w)) / 2.0 / a0;
  const double b1 = -(1.0 + std::cos(w)) / a0;
  const double a1 = -2.0 * std::cos(w) / a0;
  const double a2 = (1.0 - alpha) / a0;
  double all = 0.0;
  double high = 0.0;
  for (size_t channel = 0; channel < 2; ++channel) {
    double x1 = 0.0, x2 = 0.0, y1 = 0.0, y2 = 0.0;
    for (size_t i = channel; i < stereo.size(); i += 2) {
      const double x = stereo[i];
      const double y = b0 * x + b1 * x1 + b0 * x2 - a1 * y1 - a2 * y2;
      x2 = x1;
      x1 = x;
      y2 = y1;
      y1 = y;
      all += x * x;
      high += y * y;
    }
  }
  return all > 0.0 ? high / all : 0.0;
}

TEST(Music, IsHeardOnSmallSpeakers) {
  Mixer mixer(SharedBank(), 5);
  mixer.SetMusicOn(true);
  // Five sections, so pads alone and the bass's sections are both in it.
  const std::vector<float> music = MixSeconds(mixer, 120.0);
  // Most of its energy lies above 150 Hz, where small speakers still give sound.
  EXPECT_GT(ShareAbove(music, 150.0), 0.6);
  // And it is not lost under the effects: about -32 dBFS at full volume, which in play is some
  // 8 dB under a fight.
  EXPECT_GT(20.0 * std::log10(RmsOf(music)), -35.0);
}

TEST(Music, ItsOwnVolumeScalesItByTheVolumesSquareLaw) {
  Mixer full(SharedBank(), 6);
  Mixer half(SharedBank(), 6);
  Mixer none(SharedBank(), 6);
  half.SetMusicVolume(50);
  none.SetMusicVolume(-20);  // held at 0
  EXPECT_EQ(none.MusicVolume(), 0);
  for (Mixer* mixer : {&full, &half, &none}) mixer->SetMusicOn(true);
  const double fullRms = RmsOf(MixSeconds(full, 10.0));
  EXPECT_NEAR(RmsOf(MixSeconds(half, 10.0)) / fullRms, 0.25, 0.01);
  EXPECT_EQ(PeakOf(MixSeconds(none, 2.0)), 0.0f);
  // Turned down to nothing as it plays, it fades out within the second.
  full.SetMusicVolume(0);
  MixSeconds(full, 1.0);
  EXPECT_EQ(PeakOf(MixSeconds(full, 1.0)), 0.0f);
}

TEST(Music, TurnsOffOnItsOwnWithAFade) {
  Mixer mixer(SharedBank(), 2);
  mixer.SetMusicOn(true);
  MixSeconds(mixer, 5.0);
  mixer.SetMusicOn(false);
  const std::vector<float> fading = MixSeconds(mixer, 0.6);
  EXPECT_GT(PeakOf({fading.begin(), fading.begin() + 2 * 2400}), 0.0f);
  EXPECT_EQ(PeakOf(MixSeconds(mixer, 1.0)), 0.0f);
  // The effects still sound with the music off.
  mixer.Play(audio::Cue::PowerUp);
  EXPECT_GT(PeakOf(MixSeconds(mixer, 0.2)), 0.1f);
}

TEST(Music, IsTheSameForASeed) {
  Mixer first(SharedBank(), 8);
  Mixer again(SharedBank(), 8);
  Mixer other(SharedBank(), 9);
  for (Mixer* mixer : {&first, &again, &other}) mixer->SetMusicOn(true);
  const std::vector<float> a = MixSeconds(first, 10.0);
  EXPECT_EQ(a, MixSeconds(again, 10.0));
  EXPECT_NE(a, MixSeconds(other, 10.0));
}

TEST(Music, TenMinutesBringManyDifferentSections) {
  audio::Music music(4);
  const size_t sectionFrames =
      static_cast<size_t>(audio::kSampleRate) * 60 / 80 * 4 * audio::Music::kBarsPerSection;
  std::vector<float> scratch(2 * sectionFrames);
  std::set<std::tuple<int, uint32_t, uint16_t>> heard;
  int sections = 0;
  int previous = -1;
  for (size_t frames = 0; frames < 600u * audio::kSampleRate; frames += sectionFrames) {
    music.AddTo(scratch.data(), sectionFrames, 1.0f, 1.0f);
    EXPECT_NE(music.Progression(), previous);  // never the same progression twice in a row
    previous = music.Progression();
    heard.emplace(music.Progression(), music.Instruments(), music.Rhythm());
    ++sections;
  }
  EXPECT_GE(sections, 24);
  EXPECT_GE(static_cast<int>(heard.size()), sections - 2);
}

}  // namespace
