// The board's week: from Monday 00:00 UTC to the next Monday 00:00 UTC.
#pragma once

#include <cstdint>
#include <string>

struct WeekBounds {
  int64_t StartsMs = 0;
  int64_t EndsMs = 0;
};

WeekBounds WeekOf(int64_t ms);
// "2027-01-04T00:00:00Z": a time in milliseconds since 1970 as ISO 8601 in UTC, to the second.
std::string IsoTime(int64_t ms);
// "2027-01-04": the date alone.
std::string IsoDate(int64_t ms);
// Milliseconds since 1970 now.
int64_t NowMs();
