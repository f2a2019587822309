// Waves: DoEnemy is the enemies' pass followed by the wave step. Once every enemy is down, a
// countdown with its announcement runs and the next wave spawns from its row of the enemy type
// table.
#include "core/form1.h"
#include "core/number_text.h"
#include "gameplay/counters.h"
#include "objects/atlas_cells.h"
#include "objects/single.h"

namespace {
constexpr int32_t kWaveCountdown = 300;
// WaveDelay is only ever tested for below 1 or above 0, and a countdown sets it afresh, so it
// may stop falling far below 0 instead of running out of range on a long fight.
constexpr int32_t kWaveDelayFloor = -1000000;
constexpr uint32_t kAnnouncementColour = 0xAAFFFF11;
}  // namespace

void Form1::DoEnemy() {
  DoWaveStep(DoEnemyPass());
}

void Form1::DoWaveStep(float hpSum) {
  // Destroyed enemies hold 0 and parked ones -100; a living one holds at least 1.
  if (hpSum < 1) {
    if (!WavePending) {
      WaveDelay = kWaveCountdown;
      WavePending = true;
      // The countdown always outlasts this frame's fall, so its announcement shows from now.
      Events_->WaveAnnounced(CheckedIncrement(Wave));
    }
    if (WaveDelay < 1) {
      Wave = CheckedIncrement(Wave);
      WavePending = false;
      const EnemyType& T = At(EnemyTypes, WaveRow(Wave));
      for (int32_t i = 0; i < kPoolSize; ++i) SpawnEnemy(i, T);
    }
  }

  if (WaveDelay > kWaveDelayFloor) WaveDelay = WaveDelay - 1;

  if (WaveDelay > 0) {
    TextLine line;
    line.AddText("Wave ").AddInteger(CheckedIncrement(Wave)).AddText(" is coming!");
    DX.DrawLargeText(300, 300, line.View(), kAnnouncementColour);
  }
}

void Form1::SpawnEnemy(int32_t i, const EnemyType& T) {
  GameObject& S = *At(EnemyObjects, i);
  Ship& E = At(Enemies, i);

  // The spawn diagonal is whole-number arithmetic, so enemy 0 starts at Y +0.
  const int32_t startX = 50 * i - 400;
  const int32_t startY = -300 * i;
  S.Intialize(static_cast<float>(startX), static_cast<float>(startY), T.Width, T.Height, T.TexX,
              T.TexY, T.TexX + kAtlasCellUV, T.TexY + kAtlasCellUV, 0);
  E.Speed = T.Speed;
  E.MaxHP = T.HP;
  E.ShotPower = T.ShotPower;
  E.HP = E.MaxHP;
  // The stop line is a whole number from -399 to 200; the draw is scaled to single precision
  // before the shift.
  const float stop = SingleProduct(Sys.Rnd(), -599.0f) + 200.0f;
  E.StopY = static_cast<float>(RoundToWhole(stop));
  E.VelocityX = T.Speed;  // the first sweep goes to the right
  E.Dying = false;
  E.WeaponLevel = T.WeaponLevel;
  // Fresh shots wait at Y 0, inside the band where they count as in flight. Their picture is
  // the atlas cell below the enemy's own.
  for (GameObject* shot : E.Shots) {
    shot->Intialize(-1000, 0, 4, 12, T.TexX, T.TexY + kAtlasCellUV, T.TexX + kAtlasCellUV,
                    T.TexY + 2 * kAtlasCellUV, 0);
  }

  // The boss replaces enemy 0 of its wave with its own picture, size, hit points and damage.
  if (WaveRow(Wave) == kBossRow && i == 0) {
    S.Intialize(0, -400, 128, 128, kBossCell.Left(), kBossCell.Top(), kBossCell.Right(),
                kBossCell.Bottom(), 0);
    E.MaxHP = 10000;
    E.HP = E.MaxHP;
    E.ShotPower = 1000;
  }
}
