// Names: what a player may call themselves, how names are trimmed and compared, and what is
// refused with a reason.
#include "board/client/player_name.h"

#include <gtest/gtest.h>

#include "board/board_week.h"

namespace {
TEST(PlayerName, PrintableNamesAreTakenTrimmedAndComparedWithoutCase) {
  const struct {
    std::string Raw, Shown, Key;
  } cases[] = {
      {"Ace", "Ace", "ace"},
      {"  Ace Pilot  ", "Ace Pilot", "ace pilot"},
      {"<b>x</b>", "<b>x</b>", "<b>x</b>"},  // markup is a name; the page escapes it
      {"\"'&;--", "\"'&;--", "\"'&;--"},
      {"Zoë 星", "Zoë 星", "zoë 星"},
      {std::string(24, 'x'), std::string(24, 'x'), std::string(24, 'x')},
      {"ééééééééééééééééééééééé\xc3\xa9", "ééééééééééééééééééééééé\xc3\xa9",
       "ééééééééééééééééééééééé\xc3\xa9"},  // 24 characters in 48 bytes
  };
  for (const auto& c : cases) {
    std::string why;
    const std::optional<PlayerName> name = CheckPlayerName(c.Raw, &why);
    ASSERT_TRUE(name) << c.Raw << ": " << why;
    EXPECT_EQ(name->Shown, c.Shown);
    EXPECT_EQ(name->Key, c.Key);
  }
}

TEST(PlayerName, WhatIsNotAPrintableNameIsRefused) {
  const struct {
    std::string Raw, Why;
  } cases[] = {
      {"", "a name needs at least one character"},
      {"   ", "a name needs at least one character"},
      {std::string(25, 'x'), "a name is at most 24 characters"},
      {std::string(10000, 'x'), "a name is at most 24 characters"},
      {"a\nb", "a name may hold only printable characters"},
      {"a\tb", "a name may hold only printable characters"},
      {std::string("a\0b", 3), "a name may hold only printable characters"},
      {"a\x7f", "a name may hold only printable characters"},
      {"\xe2\x80\x8f"
       "Ace",
       "a name may hold only printable characters"},  // right-to-left mark
      {"\xe2\x80\xae"
       "ecA",
       "a name may hold only printable characters"},  // override
      {"A\xe2\x80\x8b"
       "ce",
       "a name may hold only printable characters"},  // zero width space
      {"\xef\xbb\xbf"
       "Ace",
       "a name may hold only printable characters"},              // byte-order mark
      {"\xc2\x85", "a name may hold only printable characters"},  // C1 next line
      {"\xff"
       "Ace",
       "a name must be UTF-8 text"},
      {"\xc0\xaf", "a name must be UTF-8 text"},      // overlong '/'
      {"\xed\xa0\x80", "a name must be UTF-8 text"},  // a surrogate
      {"Ace\xe2\x80", "a name must be UTF-8 text"},   // cut short
  };
  for (const auto& c : cases) {
    std::string why;
    EXPECT_FALSE(CheckPlayerName(c.Raw, &why)) << c.Raw;
    EXPECT_EQ(why, c.Why) << c.Raw;
  }
}

TEST(BoardWeek, AWeekRunsFromMondayToMondayInUtc) {
  // 2027-01-03 16:00 UTC is a Sunday: its week began on Monday 2026-12-28.
  const int64_t sunday = 1798992000000 - 8 * 3600000;
  const WeekBounds week = WeekOf(sunday);
  EXPECT_EQ(IsoTime(week.StartsMs), "2026-12-28T00:00:00Z");
  EXPECT_EQ(IsoTime(week.EndsMs), "2027-01-04T00:00:00Z");
  EXPECT_EQ(WeekOf(week.EndsMs).StartsMs, week.EndsMs);
  EXPECT_EQ(WeekOf(week.EndsMs - 1).StartsMs, week.StartsMs);
  EXPECT_EQ(IsoTime(WeekOf(0).StartsMs), "1969-12-29T00:00:00Z");
  EXPECT_EQ(IsoDate(sunday), "2027-01-03");
}
}  // namespace
