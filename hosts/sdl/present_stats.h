// PresentStats: with STARVOLLEY_PRESENT_STATS=1, the presenter reports on standard error the
// path it took, when the first frame was shown, a running count of the frames shown once a
// second, and the rate over the whole run at exit; bench/measure_present.sh reads them.
// Times are microseconds since the program started (the stats are made with the host, first
// thing in the program), on the steady clock.
#pragma once

#include <cstdint>
#include <cstdio>

class PresentStats {
 public:
  // Reports to out when enabled; a disabled one does nothing.
  PresentStats(bool enabled, std::FILE* out);
  ~PresentStats();
  PresentStats(const PresentStats&) = delete;
  PresentStats& operator=(const PresentStats&) = delete;

  void PathChosen(const char* path, const char* why);
  void FrameShown();

 private:
  std::FILE* Out_;
  uint64_t Frames_ = 0;
  int64_t FirstMicros_ = 0;
  int64_t StartMicros_ = 0;
  int64_t LastReportMicros_ = 0;
};
