// The background music: quiet, on and off on its own with a fade, the same for a seed, and
// varied enough over ten minutes of play that no section is heard again and again.
#include "audio/music.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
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
