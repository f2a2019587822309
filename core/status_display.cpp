// The status display of a game frame (frames per second, hit points, shot power, experience,
// skill level, the skill-up message) and the defeat message drawn in place of the player.
#include "core/form1.h"
#include "core/number_text.h"

namespace {
constexpr uint32_t kFPSColour = 0xAAAAAAFF;
constexpr uint32_t kHPColour = 0xAAFFAAAA;
constexpr uint32_t kShotPowerColour = 0xAAFF7777;
constexpr uint32_t kShotPowerBarColour = 0xFFFFAAAA;
constexpr uint32_t kSkillXPColour = 0xAAAAFFAA;
constexpr uint32_t kSkillColour = 0xAAFFFF11;
constexpr uint32_t kDefeatColour = 0xAAFFFF11;
}  // namespace

void Form1::DrawStatus() {
  {
    TextLine line;
    line.AddText("FPS: ").AddInteger(DX.FPS);
    DX.DrawSmallText(600, 5, line.View(), kFPSColour);
  }
  {
    TextLine line;
    line.AddText("Player HP: ").AddInteger(RoundToWhole(PlayerHP));
    line.AddText("/").AddSingle(PlayerMaxHP);
    DX.DrawSmallText(5, 5, line.View(), kHPColour);
  }
  DX.DrawSmallText(5, 20, "Shot Power: ", kShotPowerColour);
  // A full bar whose left end stays at -290 and which grows 2 units per point of shot power.
  DX.DrawBar(ShotPower - 290, -370, 1, 1, 8, ShotPower, kShotPowerBarColour);
  {
    TextLine line;
    line.AddText("Player Skill-XP: ").AddInteger(SkillXP).AddText("/").AddInteger(kLevelUpXP);
    DX.DrawSmallText(5, 35, line.View(), kSkillXPColour);
  }
  {
    TextLine line;
    line.AddText("Player Skill-Level: ").AddInteger(SkillLevel);
    DX.DrawSmallText(5, 50, line.View(), kSkillColour);
  }
  if (SkillUpTimer > 0) {
    // Three lines split by a lone carriage return; the ship's world position is used as
    // pixels, so the message moves with the ship without sitting on it.
    TextLine line;
    line.AddText("Skill Up: Level ").AddInteger(SkillLevel).AddText("!");
    line.AddText("\r+10 Max Hp\r+10 Shot Damage");
    DX.DrawSmallText(Player->X() + 200, Player->Y() + 200, line.View(), kSkillColour);
  }
}

void Form1::DrawDefeat() {
  DX.DrawLargeText(200, 300, "You Lost (Press Escape to quit)", kDefeatColour);
}
