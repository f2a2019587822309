// SoundCues: the game's events heard. Each event asks the mixer for its cue, panned to where it
// happened on the field; the mixer does the rest (its voice limits keep a volley of 21 enemies
// from roaring). An enemy of type 0 is an empty slot that shows nothing, so it makes no sound.
// On the title screen only its buttons are heard: the waves flying behind the menu announce
// themselves and fire with no status display to show it, and would chatter under the menu; the
// game's own cues start with the press of START.
#pragma once

#include <cstdint>

#include "audio/mixer.h"
#include "core/game_events.h"

class SoundCues final : public GameEvents {
 public:
  // The mixer must outlive the listener.
  explicit SoundCues(audio::Mixer& mixer) : Mixer_(mixer) {}

  // A new game's form, on its title screen.
  void NewGame() { InGame_ = false; }
  // The replay theatre's game, wherever it was sought to: on its title or in the game.
  void InGame(bool inGame) { InGame_ = inGame; }

  void PlayerFired(float X, int32_t WeaponLevel) override;
  void EnemyFired(float X, const EnemyEventInfo& Enemy) override;
  void EnemyHit(float X, const EnemyEventInfo& Enemy, float HP) override;
  void EnemyExploded(float X, const EnemyEventInfo& Enemy) override;
  void PowerUpCollected(float X) override;
  void ShipHit(float X, float Damage) override;
  void LevelGained(int32_t SkillLevel) override;
  void WaveAnnounced(int32_t Wave) override;
  void ShipLost(float X) override;
  void ButtonHovered(TitleButton Button) override;
  void ButtonPressed(TitleButton Button) override;

 private:
  void PlayAt(audio::Cue cue, float x);

  audio::Mixer& Mixer_;
  bool InGame_ = false;
};
