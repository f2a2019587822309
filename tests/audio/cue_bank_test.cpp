// The synthesised cues: every one sounds, stays in range and ends without a click, the
// volleys fit between two shots, and one seed always gives the same samples.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "audio/cues.h"
#include "audio/sample_rate.h"

namespace {

using audio::Cue;
using audio::CueBank;

class EachCue : public testing::TestWithParam<size_t> {
 protected:
  static const CueBank& Bank() {
    static const CueBank bank(11);
    return bank;
  }
  Cue Which() const { return static_cast<Cue>(GetParam()); }
};

TEST_P(EachCue, SoundsWithinRangeAndEndsQuietly) {
  const auto samples = Bank().Samples(Which());
  ASSERT_GT(samples.size(), 100u);
  double energy = 0.0;
  float peak = 0.0f;
  for (float s : samples) {
    ASSERT_TRUE(std::isfinite(s));
    energy += static_cast<double>(s) * s;
    peak = std::max(peak, std::fabs(s));
  }
  const double rms = std::sqrt(energy / static_cast<double>(samples.size()));
  EXPECT_GT(rms, 0.005) << audio::TraitsOf(Which()).Name;
  EXPECT_NEAR(peak, audio::TraitsOf(Which()).Peak, 1e-6);
  EXPECT_LE(peak, 1.0f);
  // Every layer fades out, so the last samples are nearly silent: no click when the voice ends.
  EXPECT_LT(std::fabs(samples.back()), 0.01f * peak);
  EXPECT_LT(std::fabs(samples.front()), 0.05f * peak);
}

std::string CueName(const testing::TestParamInfo<size_t>& info) {
  return audio::TraitsOf(static_cast<Cue>(info.param)).Name;
}

INSTANTIATE_TEST_SUITE_P(Cues, EachCue, testing::Range<size_t>(0, audio::kCueCount), CueName);

TEST(CueBank, VolleysAreQuietAndOverBeforeTheNextShot) {
  const CueBank bank;
  // The player fires every 21 frames at 60 frames a second.
  const size_t betweenShots = 21 * audio::kSampleRate / 60;
  EXPECT_LT(bank.Samples(Cue::PlayerVolley).size(), betweenShots);
  EXPECT_LT(bank.Samples(Cue::EnemyVolley).size(), betweenShots);
  EXPECT_LT(audio::TraitsOf(Cue::EnemyVolley).Peak, audio::TraitsOf(Cue::PlayerVolley).Peak);
  for (size_t i = 0; i < audio::kCueCount; ++i) {
    const auto cue = static_cast<Cue>(i);
    if (cue != Cue::PlayerVolley && cue != Cue::EnemyVolley && cue != Cue::ButtonHover) {
      EXPECT_GT(audio::TraitsOf(cue).Peak, audio::TraitsOf(Cue::PlayerVolley).Peak)
          << audio::TraitsOf(cue).Name;
    }
  }
}

TEST(CueBank, OneSeedGivesTheSameSamplesAnotherChangesTheNoise) {
  const CueBank first(5);
  const CueBank again(5);
  const CueBank other(6);
  for (size_t i = 0; i < audio::kCueCount; ++i) {
    const auto a = first.Samples(static_cast<Cue>(i));
    const auto b = again.Samples(static_cast<Cue>(i));
    EXPECT_TRUE(std::equal(a.begin(), a.end(), b.begin(), b.end()));
  }
  const auto a = first.Samples(Cue::EnemyExplode);
  const auto c = other.Samples(Cue::EnemyExplode);
  EXPECT_FALSE(std::equal(a.begin(), a.end(), c.begin(), c.end()));
}

}  // namespace
