// Waves: the end of every DoEnemy. Once every enemy is down, a countdown with its announcement
// runs and the next wave spawns from its row of the enemy type table.
#include <array>
#include <charconv>
#include <string_view>

#include "core/form1.h"
#include "gameplay/counters.h"

namespace {
constexpr int32_t kWaveCountdown = 300;
// WaveDelay is only ever tested for below 1 or above 0, and a countdown sets it afresh, so it
// may stop falling far below 0 instead of running out of range on a long fight.
constexpr int32_t kWaveDelayFloor = -1000000;
constexpr uint32_t kAnnouncementColour = 0xAAFFFF11;
}  // namespace

void Form1::DoWaveStep(float hpSum) {
  // Destroyed enemies hold 0 and parked ones -100; a living one holds at least 1.
  if (hpSum < 1) {
    if (!WavePending) {
      WaveDelay = kWaveCountdown;
      WavePending = true;
    }
    if (WaveDelay < 1) {
      Wave = CheckedIncrement(Wave);
      WavePending = false;
      const EnemyType& T = At(EnemyTypes, WaveRow(Wave));
      for (int32_t i = 0; i <= 20; ++i) SpawnEnemy(i, T);
    }
  }

  if (WaveDelay > kWaveDelayFloor) WaveDelay = WaveDelay - 1;

  if (WaveDelay > 0) {
    // "Wave N is coming!", built in place: nothing is allocated per frame.
    constexpr std::string_view head = "Wave ";
    constexpr std::string_view tail = " is coming!";
    std::array<char, 40> text{};
    char* out = text.data() + head.copy(text.data(), head.size());
    out = std::to_chars(out, text.data() + text.size(), CheckedIncrement(Wave)).ptr;
    out += tail.copy(out, tail.size());
    DX.DrawLargeText(300, 300,
                     std::string_view(text.data(), static_cast<size_t>(out - text.data())),
                     kAnnouncementColour);
  }
}
