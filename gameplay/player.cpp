// The player's frame: follow the mouse, climb the weapon ladder, fire, level up, move the shots
// and take the enemies' hits, regenerate, and draw the ship with its hit-point bar.
#include "core/form1.h"
#include "gameplay/counters.h"
#include "objects/support.h"

namespace {
constexpr int32_t kFireCostXP = 300;
constexpr int32_t kHitCostXP = 100;
constexpr int32_t kSkillUpFrames = 200;
// SkillUpTimer is only ever tested for above 0 and a level-up sets it afresh, so it may stop
// falling far below 0 instead of running out of range on a long game.
constexpr int32_t kSkillUpTimerFloor = -1000000;
constexpr uint32_t kPlayerBarColour = 0x0055FF55;
}  // namespace

void Form1::DoPlayer() {
  GameObject& ship = *Player;

  // The ship sits wherever the mouse has been moved; nothing clamps it.
  ship.X(In.MouseX);
  ship.Y(In.MouseY);

  // The volley widens only on the frames the skill level is exactly 10, 20 or 30.
  if (SkillLevel == 10) {
    WeaponLevel = 2;
  } else if (SkillLevel == 20) {
    WeaponLevel = 3;
  } else if (SkillLevel == 30) {
    WeaponLevel = 4;
  }

  // Experience may have gone negative last frame; it is floored only here.
  if (SkillXP < 0) SkillXP = 0;

  // Every try costs experience, whether or not a slot was free.
  if (In.MouseButtons[0] && PlayerFireDelay < 0) {
    if (FireShots(ship, PlayerShip, WeaponLevel)) Events_->PlayerFired(ship.X(), WeaponLevel);
    SkillXP = SaturatingAdd(SkillXP, -kFireCostXP);
  }

  // The level-up message's time runs down.
  if (SkillUpTimer > kSkillUpTimerFloor) SkillUpTimer = SkillUpTimer - 1;

  // Above 5000 experience turns into one skill level; the surplus is lost.
  if (SkillXP > kLevelUpXP) {
    SkillUpTimer = kSkillUpFrames;
    SkillXP = 0;
    ShotPower = ShotPower + 10;
    PlayerMaxHP = PlayerMaxHP + 10;
    SkillLevel = CheckedIncrement(SkillLevel);
    Events_->LevelGained(SkillLevel);
  }

  // Shots rise and are parked once past -500; each enemy's shot i is tested against the ship.
  for (size_t i = 0; i < kPoolSize; ++i) {
    GameObject& shot = *PlayerShots[i];
    shot.Y(shot.Y() - 5);
    if (shot.Y() < -500) shot.X(10000);
    DX.DrawObject(shot);
    for (Ship& enemy : Enemies) {
      GameObject& enemyShot = *enemy.Shots[i];
      if (Collide(enemyShot, ship)) {
        PlayerHP = PlayerHP - enemy.ShotPower;
        enemyShot.Y(1000);
        SkillXP = SaturatingAdd(SkillXP, -kHitCostXP);
        Events_->ShipHit(ship.X(), enemy.ShotPower);
      }
    }
  }

  PlayerFireDelay = PlayerFireDelay - 1;

  // Regeneration is not capped, so the last step may overshoot the maximum.
  if (PlayerHP < PlayerMaxHP) PlayerHP = PlayerHP + PlayerMaxHP / 1000;

  // The ship, with its hit-point bar just below it.
  DX.DrawObject(ship);
  DX.DrawBar(ship.X(), ship.Y() + 32, PlayerMaxHP, PlayerHP, 2, 32, kPlayerBarColour);

  // Nothing else gives hit points back, so the game loop finds the ship lost from the next frame.
  if (!(PlayerHP > 0)) Events_->ShipLost(ship.X());
}
