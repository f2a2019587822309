// A listener for tests: every event the game tells, in order, with the number of the frame it
// came in (set by the test, for instance from DrawLog's frame hook).
#pragma once

#include <cstdint>
#include <vector>

#include "core/game_events.h"

struct Told {
  enum class Kind {
    PlayerFired,
    EnemyFired,
    EnemyHit,
    EnemyExploded,
    PowerUpCollected,
    ShipHit,
    LevelGained,
    WaveAnnounced,
    ShipLost,
    ButtonHovered,
    ButtonPressed,
  };
  Kind kind = Kind::PlayerFired;
  int frame = 0;
  float x = 0;
  EnemyEventInfo enemy;
  float value = 0;    // the enemy's hit points left, the ship's damage
  int32_t whole = 0;  // the weapon level, skill level or wave number
  TitleButton button = TitleButton::Start;
};

class EventLog : public GameEvents {
 public:
  int frame = 0;
  std::vector<Told> told;

  void PlayerFired(float X, int32_t WeaponLevel) override {
    Told t = Begin(Told::Kind::PlayerFired, X);
    t.whole = WeaponLevel;
    told.push_back(t);
  }
  void EnemyFired(float X, const EnemyEventInfo& Enemy) override {
    Told t = Begin(Told::Kind::EnemyFired, X);
    t.enemy = Enemy;
    told.push_back(t);
  }
  void EnemyHit(float X, const EnemyEventInfo& Enemy, float HP) override {
    Told t = Begin(Told::Kind::EnemyHit, X);
    t.enemy = Enemy;
    t.value = HP;
    told.push_back(t);
  }
  void EnemyExploded(float X, const EnemyEventInfo& Enemy) override {
    Told t = Begin(Told::Kind::EnemyExploded, X);
    t.enemy = Enemy;
    told.push_back(t);
  }
  void PowerUpCollected(float X) override {
    told.push_back(Begin(Told::Kind::PowerUpCollected, X));
  }
  void ShipHit(float X, float Damage) override {
    Told t = Begin(Told::Kind::ShipHit, X);
    t.value = Damage;
    told.push_back(t);
  }
  void LevelGained(int32_t SkillLevel) override {
    Told t = Begin(Told::Kind::LevelGained, 0);
    t.whole = SkillLevel;
    told.push_back(t);
  }
  void WaveAnnounced(int32_t Wave) override {
    Told t = Begin(Told::Kind::WaveAnnounced, 0);
    t.whole = Wave;
    told.push_back(t);
  }
  void ShipLost(float X) override { told.push_back(Begin(Told::Kind::ShipLost, X)); }
  void ButtonHovered(TitleButton Button) override {
    Told t = Begin(Told::Kind::ButtonHovered, 0);
    t.button = Button;
    told.push_back(t);
  }
  void ButtonPressed(TitleButton Button) override {
    Told t = Begin(Told::Kind::ButtonPressed, 0);
    t.button = Button;
    told.push_back(t);
  }

  // The events of one kind, in order.
  std::vector<Told> Of(Told::Kind kind) const {
    std::vector<Told> out;
    for (const Told& t : told) {
      if (t.kind == kind) out.push_back(t);
    }
    return out;
  }
  // The frames in which events of one kind came, once per event.
  std::vector<int> FramesOf(Told::Kind kind) const {
    std::vector<int> out;
    for (const Told& t : Of(kind)) out.push_back(t.frame);
    return out;
  }

 private:
  Told Begin(Told::Kind kind, float x) const {
    Told t;
    t.kind = kind;
    t.frame = frame;
    t.x = x;
    return t;
  }
};
