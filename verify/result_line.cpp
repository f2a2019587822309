// The result line: every key on every line, so a script can split it the same way each time.
#include "verify/result_line.h"

std::string ResultLine(const RunResult& r) {
  std::string line = "RESULT verdict=";
  line += r.Accepted ? "accepted" : "rejected";
  line += " rules=" + std::to_string(r.Rules);
  line += " seed=" + std::to_string(r.Seed);
  line += " frames=" + std::to_string(r.Frames);
  line += " start=" + std::to_string(r.StartFrame);
  line += " lost=" + std::to_string(r.LossFrame);
  line += " wave=" + std::to_string(r.Wave);
  line += " level=" + std::to_string(r.Level);
  line += " ended=" + (r.Ended.empty() ? std::string("none") : r.Ended);
  line += " hash=" + r.Hash;
  if (!r.Accepted) {
    line += " reason=";
    for (const char c : r.Reason) line += c >= ' ' && c <= '~' ? c : '?';
  }
  return line;
}
