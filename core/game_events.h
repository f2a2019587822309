// What the game tells besides its pictures: the moments that sound and other feedback follow.
// The routines call a GameEvents listener right where each thing happens in a frame, after the
// game state has changed; a listener only takes note and never changes the game, so the frames
// and the trace are the same whoever listens.
#pragma once

#include <cstdint>

// Which enemy an event is about: its slot (0 to 20), the enemy type of its wave (1 to 8; 0 for
// the empty slots of the first title frame and of the all-zero rows, which show nothing) and
// whether it is the boss.
struct EnemyEventInfo {
  int32_t Slot = 0;
  int32_t Type = 0;
  bool Boss = false;
  bool operator==(const EnemyEventInfo&) const = default;
};

enum class TitleButton { Start, Quit };

// X arguments are world units, -400 at the left edge to 400 at the right: the place to pan a
// sound to.
class GameEvents {
 public:
  virtual ~GameEvents() = default;

  // A volley of the player's ship left from X, with the volley pattern (weapon level 1 to 4).
  virtual void PlayerFired(float X, int32_t WeaponLevel) = 0;
  // A volley of an enemy left from X.
  virtual void EnemyFired(float X, const EnemyEventInfo& Enemy) = 0;
  // A player shot hit an enemy at X (an exploding one too: it still absorbs shots); HP is what
  // the enemy has left after the hit, 0 or below once it is done for.
  virtual void EnemyHit(float X, const EnemyEventInfo& Enemy, float HP) = 0;
  // An enemy was destroyed at X: its explosion starts and it drops a power-up.
  virtual void EnemyExploded(float X, const EnemyEventInfo& Enemy) = 0;
  // The ship at X collected a power-up.
  virtual void PowerUpCollected(float X) = 0;
  // An enemy's shot hit the ship at X for Damage hit points.
  virtual void ShipHit(float X, float Damage) = 0;
  // Experience turned into a skill level: the new level.
  virtual void LevelGained(int32_t SkillLevel) = 0;
  // The countdown to a wave started and its announcement shows: the wave's number.
  virtual void WaveAnnounced(int32_t Wave) = 0;
  // The ship at X has no hit points left: from the next frame on the defeat text shows.
  virtual void ShipLost(float X) = 0;
  // On the title screen the cursor came onto a button.
  virtual void ButtonHovered(TitleButton Button) = 0;
  // On the title screen the primary button chose a button.
  virtual void ButtonPressed(TitleButton Button) = 0;
};

// The listener of a game that nobody listens to; a listener that hears only a few events
// derives from it.
class NullGameEvents : public GameEvents {
 public:
  void PlayerFired(float, int32_t) override {}
  void EnemyFired(float, const EnemyEventInfo&) override {}
  void EnemyHit(float, const EnemyEventInfo&, float) override {}
  void EnemyExploded(float, const EnemyEventInfo&) override {}
  void PowerUpCollected(float) override {}
  void ShipHit(float, float) override {}
  void LevelGained(int32_t) override {}
  void WaveAnnounced(int32_t) override {}
  void ShipLost(float) override {}
  void ButtonHovered(TitleButton) override {}
  void ButtonPressed(TitleButton) override {}
};
