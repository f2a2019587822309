// Times go out as ISO 8601 in UTC; a pending run has no result yet, so its fields are null.
#include "board/run_json.h"

#include "board/board_week.h"

// Turns stored runs, board entries and error messages into JSON. RunJson and BoardJson build
// values, and DumpJson makes the text, which ErrorJson also goes through so that a message with
// broken bytes still comes out as JSON.
nlohmann::json RunJson(const StoredRun& run) {
  nlohmann::json j = {{"id", run.Id},
                      {"name", run.Name},
                      {"status", run.Status},
                      {"reason", run.Reason},
                      {"submitted", IsoTime(run.SubmittedMs)},
                      {"hash", run.Hash}};
  if (run.Verified) {
    j["wave"] = run.Wave;
    j["level"] = run.Level;
    j["frames"] = run.Frames;
    j["seed"] = run.Seed;
    j["rules"] = run.Rules;
    j["start"] = run.StartFrame;
    j["lost"] = run.LossFrame;
    j["ended"] = run.Ended;
  } else {
    // Only these four keys appear as null; rules, start, lost and ended are left out of a pending
    // run's object altogether.
    for (const char* key : {"wave", "level", "frames", "seed"}) j[key] = nullptr;
  }
  return j;
}

nlohmann::json BoardJson(const std::vector<BoardEntry>& entries) {
  // Starting from array() makes an empty board come out as [] and not as null.
  nlohmann::json list = nlohmann::json::array();
  for (const BoardEntry& e : entries) {
    list.push_back({{"rank", e.Rank},
                    {"id", e.Id},
                    {"name", e.Name},
                    {"wave", e.Wave},
                    {"level", e.Level},
                    {"frames", e.Frames},
                    {"submitted", IsoTime(e.SubmittedMs)}});
  }
  return {{"entries", list}};
}

std::string DumpJson(const nlohmann::json& value) {
  return value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::string ErrorJson(const std::string& message) {
  return DumpJson({{"error", message}});
}
