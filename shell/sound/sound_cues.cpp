// Which cue each of the game's events plays, and where it sits between the speakers.
#include "shell/sound/sound_cues.h"

namespace {
// The field runs from -400 at the left edge to 400 at the right.
constexpr float kHalfFieldWidth = 400.0f;
// The title's buttons sit on the left of the screen, and their cues a little to that side.
constexpr float kButtonsX = -250.0f;

bool Shown(const EnemyEventInfo& enemy) {
  return enemy.Type != 0;
}
}  // namespace

void SoundCues::PlayAt(audio::Cue cue, float x) {
  if (!InGame_) return;
  // A full queue drops the request: a sound missed in a storm of them is not worth a wait.
  Mixer_.Play(cue, audio::PanFromX(x, kHalfFieldWidth));
}

void SoundCues::PlayerFired(float X, int32_t) {
  PlayAt(audio::Cue::PlayerVolley, X);
}

void SoundCues::EnemyFired(float X, const EnemyEventInfo& Enemy) {
  if (Shown(Enemy)) PlayAt(audio::Cue::EnemyVolley, X);
}

void SoundCues::EnemyHit(float X, const EnemyEventInfo& Enemy, float) {
  if (Shown(Enemy)) PlayAt(audio::Cue::EnemyHit, X);
}

void SoundCues::EnemyExploded(float X, const EnemyEventInfo& Enemy) {
  if (!Shown(Enemy)) return;
  PlayAt(Enemy.Boss ? audio::Cue::BossExplode : audio::Cue::EnemyExplode, X);
}

void SoundCues::PowerUpCollected(float X) {
  PlayAt(audio::Cue::PowerUp, X);
}

void SoundCues::ShipHit(float X, float) {
  PlayAt(audio::Cue::ShipHit, X);
}

void SoundCues::LevelGained(int32_t) {
  PlayAt(audio::Cue::LevelUp, 0.0f);
}

void SoundCues::WaveAnnounced(int32_t) {
  PlayAt(audio::Cue::WaveAnnounced, 0.0f);
}

void SoundCues::ShipLost(float X) {
  PlayAt(audio::Cue::ShipLost, X);
}

void SoundCues::ButtonHovered(TitleButton) {
  Mixer_.Play(audio::Cue::ButtonHover, audio::PanFromX(kButtonsX, kHalfFieldWidth) / 2);
}

void SoundCues::ButtonPressed(TitleButton Button) {
  Mixer_.Play(audio::Cue::ButtonPress, audio::PanFromX(kButtonsX, kHalfFieldWidth) / 2);
  if (Button == TitleButton::Start) InGame_ = true;
}
