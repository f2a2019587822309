// Enemies: the per-enemy pass of every DoEnemy (move, draw, shots, hits, fire, bar, explosion).
#include "core/form1.h"
#include "core/number_text.h"
#include "gameplay/counters.h"
#include "objects/atlas_cells.h"
#include "objects/support.h"

namespace {
constexpr uint32_t kEnemyBarColour = 0x00FF5555;
constexpr int32_t kHitXP = 300;
}  // namespace

float Form1::DoEnemyPass() {
  // Hit points of all enemies, each taken before its hits: the wave step's test for "all down".
  float hpSum = 0;
  // The wave number changes only in the wave step after the pass, so the boss test holds for
  // the whole pass.
  const int32_t type = WaveRow(Wave);
  const bool bossWave = type == kBossRow;

  for (size_t i = 0; i < kPoolSize; ++i) {
    GameObject& S = *EnemyObjects[i];
    Ship& E = Enemies[i];
    const EnemyEventInfo who{static_cast<int32_t>(i), type, bossWave && i == 0};

    hpSum = hpSum + E.HP;

    // Advance to the stop line, then sweep; the turn tests run while advancing too.
    if (E.HP > 0) {
      if (S.Y() >= E.StopY) {
        S.X(S.X() + E.VelocityX);
      } else {
        S.Y(S.Y() + E.Speed);
      }
      if (S.X() > 400) E.VelocityX = -E.Speed;
      if (S.X() < -400) E.VelocityX = +E.Speed;
    }

    DX.DrawObject(S);
    E.FireDelay = E.FireDelay - 1;

    // The enemy's shots fall; player shot j is tested against this enemy whatever its state.
    for (size_t j = 0; j < kPoolSize; ++j) {
      GameObject& shot = *E.Shots[j];
      shot.Y(shot.Y() + 5);
      DX.DrawObject(shot);
      GameObject& playerShot = *PlayerShots[j];
      if (Collide(playerShot, S)) {
        E.HP = E.HP - ShotPower;
        SkillXP = SaturatingAdd(SkillXP, kHitXP);
        playerShot.Y(-1000);
        Events_->EnemyHit(S.X(), who, E.HP);
      }
    }

    // Random fire: the longer the delay has run below 0, the likelier a volley.
    const float r = Sys.Rnd();
    const float t = static_cast<float>(static_cast<double>(r) * -10.0 * 500.0);
    if (t > E.FireDelay && S.Y() > -400 && FireShots(S, E, E.WeaponLevel)) {
      Events_->EnemyFired(S.X(), who);
    }

    // The boss tries every frame; the slot rule of FireShots paces it.
    if (who.Boss && FireShots(S, E, E.WeaponLevel)) Events_->EnemyFired(S.X(), who);

    if (E.HP > 0) DX.DrawBar(S.X(), S.Y() - 32, E.MaxHP, E.HP, 2, 32, kEnemyBarColour);

    // Destruction: the first such frame starts the explosion and drops a power-up where the
    // enemy is now; once the explosion is over the sprite is parked below the playfield.
    if (E.HP < 1 && S.Y() < 1000) {
      if (!E.Dying) {
        E.ExplosionTimer = 20;
        E.Dying = true;
        GameObject& drop = *At(PowerUps, NextPowerUp);
        drop.X(S.X());
        drop.Y(S.Y());
        NextPowerUp = CheckedIncrement(NextPowerUp);
        Events_->EnemyExploded(S.X(), who);
      }
      if (NextPowerUp >= kPoolSize) NextPowerUp = 0;
      E.HP = 0;
      if (E.ExplosionTimer < 0) S.Y(2000);
    }

    // Explosion picture: cell f of the atlas's bottom row, from the timer rounded (ties to
    // even, never -0) then divided by 5 toward zero.
    if (E.HP < 1) {
      const AtlasCell cell = ExplosionCell(RoundToWhole(E.ExplosionTimer) / 5);
      S.SetTextureCoords(cell.Left(), cell.Top(), cell.Right(), cell.Bottom());
    }

    if (E.Dying) E.ExplosionTimer = E.ExplosionTimer - 1;
  }
  return hpSum;
}
