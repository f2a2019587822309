// Power-ups: they fall, are collected by the ship for 1000 skill experience, and each slot
// slides its own "Skill +1000!" message along the top of the window.
#include "core/form1.h"
#include "gameplay/counters.h"
#include "objects/support.h"

namespace {
constexpr int32_t kPickUpXP = 1000;
constexpr int32_t kMessageFrames = 100;
constexpr uint32_t kMessageColour = 0xAAFFFF11;
}  // namespace

void Form1::DoPowerUp() {
  for (size_t i = 0; i < PowerUps.size(); ++i) {
    GameObject& powerUp = *PowerUps[i];
    powerUp.Y(powerUp.Y() + 1);
    if (Collide(*Player, powerUp)) {
      // Held at the 32-bit limit: a lost ship where power-ups keep falling collects for ever.
      SkillXP = SaturatingAdd(SkillXP, kPickUpXP);
      PowerUpTimers[i] = kMessageFrames;
      // Far below the playfield, so a ship in view collects it once.
      powerUp.Y(2000);
      Events_->PowerUpCollected(Player->X());
    }
    if (PowerUpTimers[i] > 0) {
      // Whole pixels: 150 on the pick-up frame, one to the right per frame after.
      const int32_t textX = 250 - PowerUpTimers[i];
      DX.DrawSmallText(static_cast<float>(textX), 30, "Skill +1000!", kMessageColour);
    }
    // Only "above 0" is ever read, so the count rests at 0 instead of running on below it.
    if (PowerUpTimers[i] > 0) PowerUpTimers[i] -= 1;
    DX.DrawObject(powerUp);
  }
}
