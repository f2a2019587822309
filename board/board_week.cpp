// Weeks and times in UTC, with the standard library's calendar.
#include "board/board_week.h"

#include <chrono>
#include <cstdio>

namespace {
constexpr int64_t kDayMs = 86'400'000;

// Days since 1970-01-01 (a Thursday) rounded down, also for times before it.
int64_t DayOf(int64_t ms) {
  return ms >= 0 ? ms / kDayMs : -((-ms + kDayMs - 1) / kDayMs);
}
}  // namespace

WeekBounds WeekOf(int64_t ms) {
  const int64_t day = DayOf(ms);
  // 1970-01-05 was a Monday: day 4.
  const int64_t sinceMonday = ((day - 4) % 7 + 7) % 7;
  const int64_t starts = (day - sinceMonday) * kDayMs;
  return {starts, starts + 7 * kDayMs};
}

std::string IsoTime(int64_t ms) {
  using namespace std::chrono;
  const sys_days day{days{DayOf(ms)}};
  const year_month_day date{day};
  const int64_t inDay = ms - DayOf(ms) * kDayMs;
  char text[32];
  std::snprintf(text, sizeof text, "%04d-%02u-%02uT%02d:%02d:%02dZ", static_cast<int>(date.year()),
                static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
                static_cast<int>(inDay / 3'600'000), static_cast<int>(inDay / 60'000 % 60),
                static_cast<int>(inDay / 1000 % 60));
  return text;
}

std::string IsoDate(int64_t ms) {
  return IsoTime(ms).substr(0, 10);
}

int64_t NowMs() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}
