// The JSON of the board's API: a run, a board's entries and the week, as the API documents
// them (README, "Score board").
#pragma once

#include <nlohmann/json.hpp>

#include "board/store/run_store.h"

nlohmann::json RunJson(const StoredRun& run);
nlohmann::json BoardJson(const std::vector<BoardEntry>& entries);
// {"error": message}
std::string ErrorJson(const std::string& message);
// A text that may hold any bytes, as JSON: bytes that are not UTF-8 are replaced, never thrown.
std::string DumpJson(const nlohmann::json& value);
