// The board's pages, rendered on the server so they read without JavaScript: the two boards
// and a player's runs. Every text a player chose is escaped; the pages carry no script at all.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "board/store/run_store.h"

std::string EscapeHtml(std::string_view text);
// Percent-encodes everything but letters, digits and "-._~", for a value in an address.
std::string EncodeUrlComponent(std::string_view text);
// "12:34": frames at 60 a second as minutes and seconds.
std::string RunLength(int64_t frames);

struct BoardPageData {
  std::vector<BoardEntry> Week;
  std::vector<BoardEntry> AllTime;
  uint32_t WeekSeed = 0;
  int64_t WeekStartsMs = 0;
  int64_t WeekEndsMs = 0;
};

std::string BoardPage(const BoardPageData& data);
// name: as the visitor asked for it; runs: none for an unknown name.
std::string PlayerPage(const std::string& name, const std::vector<StoredRun>& runs);
