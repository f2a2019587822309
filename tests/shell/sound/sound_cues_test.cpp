// The game's events heard: each event starts its own cue in the mixer, panned to where it
// happened; the empty slots (type 0) and the boss are told apart.
#include "shell/sound/sound_cues.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "audio/cues.h"
#include "audio/mixer.h"

namespace {

using audio::Cue;

const audio::CueBank& Bank() {
  static const audio::CueBank bank;
  return bank;
}

// Mixes a moment, so the mixer takes the requests and starts their voices; returns the frames.
std::vector<float> MixMoment(audio::Mixer& mixer, size_t frames = 256) {
  std::vector<float> out(frames * 2);
  mixer.Mix(out.data(), frames);
  return out;
}

// The press of START that takes the listener from the title into the game, already heard out.
void StartGame(SoundCues& cues, audio::Mixer& mixer) {
  cues.ButtonPressed(TitleButton::Start);
  mixer.StopAll();
  MixMoment(mixer);
}

struct Case {
  std::string Name;
  std::function<void(GameEvents&)> Tell;
  Cue Heard;
};

TEST(SoundCues, EachEventPlaysItsCue) {
  const EnemyEventInfo dart{3, 1, false};
  const EnemyEventInfo boss{0, 8, true};
  const std::vector<Case> cases{
      {"player fired", [](GameEvents& e) { e.PlayerFired(0, 1); }, Cue::PlayerVolley},
      {"enemy fired", [&](GameEvents& e) { e.EnemyFired(10, dart); }, Cue::EnemyVolley},
      {"enemy hit", [&](GameEvents& e) { e.EnemyHit(10, dart, 5); }, Cue::EnemyHit},
      {"enemy exploded", [&](GameEvents& e) { e.EnemyExploded(10, dart); }, Cue::EnemyExplode},
      {"boss exploded", [&](GameEvents& e) { e.EnemyExploded(0, boss); }, Cue::BossExplode},
      {"power-up", [](GameEvents& e) { e.PowerUpCollected(0); }, Cue::PowerUp},
      {"ship hit", [](GameEvents& e) { e.ShipHit(0, 4); }, Cue::ShipHit},
      {"level gained", [](GameEvents& e) { e.LevelGained(2); }, Cue::LevelUp},
      {"wave announced", [](GameEvents& e) { e.WaveAnnounced(1); }, Cue::WaveAnnounced},
      {"ship lost", [](GameEvents& e) { e.ShipLost(0); }, Cue::ShipLost},
      {"button hovered", [](GameEvents& e) { e.ButtonHovered(TitleButton::Start); },
       Cue::ButtonHover},
      {"button pressed", [](GameEvents& e) { e.ButtonPressed(TitleButton::Quit); },
       Cue::ButtonPress},
  };
  for (const Case& c : cases) {
    audio::Mixer mixer(Bank());
    SoundCues cues(mixer);
    StartGame(cues, mixer);
    c.Tell(cues);
    MixMoment(mixer);
    EXPECT_EQ(mixer.ActiveVoices(), 1) << c.Name;
    EXPECT_EQ(mixer.ActiveVoices(c.Heard), 1) << c.Name;
  }
}

TEST(SoundCues, OnTheTitleOnlyTheButtonsAreHeard) {
  audio::Mixer mixer(Bank());
  SoundCues cues(mixer);
  const auto titleFrames = [&] {
    cues.WaveAnnounced(1);
    cues.EnemyFired(0, {1, 1});
    cues.EnemyExploded(0, {1, 1});
    MixMoment(mixer);
  };
  titleFrames();
  EXPECT_EQ(mixer.ActiveVoices(), 0);
  cues.ButtonHovered(TitleButton::Quit);
  cues.ButtonPressed(TitleButton::Quit);  // QUIT ends the program: still the title
  titleFrames();
  EXPECT_EQ(mixer.ActiveVoices(), 2);
  cues.ButtonPressed(TitleButton::Start);
  cues.WaveAnnounced(1);
  MixMoment(mixer);
  EXPECT_EQ(mixer.ActiveVoices(audio::Cue::WaveAnnounced), 1);
  // Play again: the new form starts on its title.
  cues.NewGame();
  mixer.StopAll();
  titleFrames();
  EXPECT_EQ(mixer.ActiveVoices(), 0);
}

TEST(SoundCues, EmptySlotsStaySilent) {
  // The first title frame reports its 21 empty slots exploding, and the all-zero waves fire,
  // hit and explode enemies of type 0: none of it is heard.
  audio::Mixer mixer(Bank());
  SoundCues cues(mixer);
  StartGame(cues, mixer);
  for (int32_t slot = 0; slot < 21; ++slot) {
    const EnemyEventInfo empty{slot, 0, false};
    cues.EnemyExploded(0, empty);
    cues.EnemyFired(0, empty);
    cues.EnemyHit(0, empty, -1);
  }
  for (float s : MixMoment(mixer)) ASSERT_EQ(s, 0.0f);
  EXPECT_EQ(mixer.ActiveVoices(), 0);
}

TEST(SoundCues, AVolleyOfTheWholeWaveIsHeldToTheCueLimit) {
  audio::Mixer mixer(Bank());
  SoundCues cues(mixer);
  StartGame(cues, mixer);
  for (int32_t slot = 0; slot < 21; ++slot)
    cues.EnemyFired(static_cast<float>(50 * slot - 400), {slot, 2});
  MixMoment(mixer);
  EXPECT_EQ(mixer.ActiveVoices(Cue::EnemyVolley), audio::TraitsOf(Cue::EnemyVolley).MaxVoices);
}

TEST(SoundCues, ASoundSitsWhereItHappened) {
  const auto energy = [](float x) {
    audio::Mixer mixer(Bank());
    SoundCues cues(mixer);
    StartGame(cues, mixer);
    cues.ShipHit(x, 4);
    const std::vector<float> out = MixMoment(mixer, 4096);
    double left = 0, right = 0;
    for (size_t i = 0; i < out.size(); i += 2) {
      left += out[i] * out[i];
      right += out[i + 1] * out[i + 1];
    }
    return std::pair{left, right};
  };
  const auto [leftEdgeL, leftEdgeR] = energy(-400);
  EXPECT_GT(leftEdgeL, 4 * leftEdgeR);
  const auto [rightEdgeL, rightEdgeR] = energy(400);
  EXPECT_GT(rightEdgeR, 4 * rightEdgeL);
  const auto [middleL, middleR] = energy(0);
  EXPECT_NEAR(middleL / middleR, 1.0, 0.05);
}

}  // namespace
