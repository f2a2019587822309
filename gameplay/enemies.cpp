// Enemies: the per-enemy pass of every DoEnemy (move, draw, shots, hits, fire, bar, explosion)
// and the spawn of one enemy from its wave's type.
#include <cmath>

#include "core/form1.h"
#include "gameplay/counters.h"
#include "objects/support.h"

namespace {
constexpr uint32_t kEnemyBarColour = 0x00FF5555;
constexpr int32_t kHitXP = 300;
}  // namespace

void Form1::DoEnemy() {
  // Hit points of all enemies, each taken before its hits: the wave step's test for "all down".
  float hpSum = 0;
  // The wave number changes only in the wave step after the pass, so the boss test holds for
  // the whole pass.
  const bool bossWave = WaveRow(Wave) == kBossRow;

  for (size_t i = 0; i <= 20; ++i) {
    GameObject& S = *EnemyObjects[i];
    Ship& E = Enemies[i];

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
    for (size_t j = 0; j <= 20; ++j) {
      GameObject& shot = *E.Shots[j];
      shot.Y(shot.Y() + 5);
      DX.DrawObject(shot);
      GameObject& playerShot = *PlayerShots[j];
      if (Collide(playerShot, S)) {
        E.HP = E.HP - ShotPower;
        SkillXP = SaturatingAdd(SkillXP, kHitXP);
        playerShot.Y(-1000);
      }
    }

    // Random fire: the longer the delay has run below 0, the likelier a volley.
    const float r = Sys.Rnd();
    const float t = static_cast<float>(static_cast<double>(r) * -10.0 * 500.0);
    if (t > E.FireDelay && S.Y() > -400) FireShots(S, E, E.WeaponLevel);

    // The boss tries every frame; the slot rule of FireShots paces it.
    if (bossWave && i == 0) FireShots(S, E, E.WeaponLevel);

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
      }
      if (NextPowerUp > 20) NextPowerUp = 0;
      E.HP = 0;
      if (E.ExplosionTimer < 0) S.Y(2000);
    }

    // Explosion picture: cell f of the atlas's bottom row, from the timer rounded (ties to
    // even, never -0) then divided by 5 toward zero.
    if (E.HP < 1) {
      const int32_t f = static_cast<int32_t>(std::lrint(E.ExplosionTimer)) / 5;
      const float u = 0.125f * static_cast<float>(f);
      S.SetTextureCoords(u, 0.875f, u + 0.125f, 1);
    }

    if (E.Dying) E.ExplosionTimer = E.ExplosionTimer - 1;
  }

  DoWaveStep(hpSum);
}

void Form1::SpawnEnemy(int32_t i, const EnemyType& T) {
  GameObject& S = *At(EnemyObjects, i);
  Ship& E = At(Enemies, i);

  // The spawn diagonal is whole-number arithmetic, so enemy 0 starts at Y +0.
  const int32_t startX = 50 * i - 400;
  const int32_t startY = -300 * i;
  S.Intialize(static_cast<float>(startX), static_cast<float>(startY), T.Width, T.Height, T.TexX,
              T.TexY, T.TexX + 0.125f, T.TexY + 0.125f, 0);
  E.Speed = T.Speed;
  E.MaxHP = T.HP;
  E.ShotPower = T.ShotPower;
  E.HP = E.MaxHP;
  // The stop line is a whole number from -399 to 200.
  const float stop = Sys.Rnd() * -599.0f + 200.0f;
  E.StopY = static_cast<float>(static_cast<int32_t>(std::lrint(stop)));
  E.VelocityX = T.Speed;  // the first sweep goes to the right
  E.Dying = false;
  E.WeaponLevel = T.WeaponLevel;
  // Fresh shots wait at Y 0, inside the band where they count as in flight.
  for (GameObject* shot : E.Shots) {
    shot->Intialize(-1000, 0, 4, 12, T.TexX, T.TexY + 0.125f, T.TexX + 0.125f, T.TexY + 0.25f, 0);
  }

  // The boss replaces enemy 0 of its wave with its own picture, size, hit points and damage.
  if (WaveRow(Wave) == kBossRow && i == 0) {
    S.Intialize(0, -400, 128, 128, 0.5f, 0.5f, 1, 1, 0);
    E.MaxHP = 10000;
    E.HP = E.MaxHP;
    E.ShotPower = 1000;
  }
}
