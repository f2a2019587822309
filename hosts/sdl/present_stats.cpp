// The presenter's figures for the measuring script.
#include "hosts/sdl/present_stats.h"

#include <chrono>

namespace {
constexpr int64_t kReportEveryMicros = 1000000;

int64_t SteadyMicros() {
  const auto now = std::chrono::steady_clock::now().time_since_epoch();
  return std::chrono::duration_cast<std::chrono::microseconds>(now).count();
}
}  // namespace

// A null Out_ marks the stats as disabled; the other methods test it.
PresentStats::PresentStats(bool enabled, std::FILE* out)
    : Out_(enabled ? out : nullptr), StartMicros_(SteadyMicros()) {}

PresentStats::~PresentStats() {
  if (!Out_ || Frames_ == 0) return;
  // FirstMicros_ is itself counted from StartMicros_, so taking off both leaves the time from the
  // first frame to now. That frame opens the span and is left out of the rate: 121 frames over 2 s
  // give 60.0.
  const double seconds = static_cast<double>(SteadyMicros() - StartMicros_ - FirstMicros_) / 1e6;
  std::fprintf(Out_, "present: %llu frames in %.2f s, %.1f per second\n",
               static_cast<unsigned long long>(Frames_), seconds,
               seconds > 0 ? static_cast<double>(Frames_ - 1) / seconds : 0.0);
}

void PresentStats::PathChosen(const char* path, const char* why) {
  if (Out_) std::fprintf(Out_, "present: path %s (%s)\n", path, why);
}

void PresentStats::FrameShown() {
  if (!Out_) return;
  ++Frames_;
  const int64_t now = SteadyMicros() - StartMicros_;
  if (Frames_ == 1) {
    FirstMicros_ = LastReportMicros_ = now;
    std::fprintf(Out_, "present: first frame shown %lld us after start\n",
                 static_cast<long long>(now));
    std::fflush(Out_);
  } else if (now - LastReportMicros_ >= kReportEveryMicros) {
    // Counted from this frame, not from the mark it passed, so reports are at least a second
    // apart: one at 1.21 s puts the next at 2.21 s or later.
    LastReportMicros_ = now;
    std::fprintf(Out_, "present: %lld us after start, %llu frames\n", static_cast<long long>(now),
                 static_cast<unsigned long long>(Frames_));
    std::fflush(Out_);
  }
}
