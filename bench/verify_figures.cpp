// How fast the verifier replays runs, in-process: frames a second on one core, the time of a
// 30-minute run, and 1-minute runs a second with 1, 2 and 4 threads on as many cores (a figure
// to print, never a test). bench/board_figures.py runs it beside the server's figures.
//     verify_figures [--runs N]
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "verify/verifier.h"

namespace {
using Clock = std::chrono::steady_clock;

// The game started at once, the ship firing and swaying under the enemies: a fight all along.
std::string SwayingRun(uint32_t seed, int frames) {
  std::string text = "# starvolley recording: seed " + std::to_string(seed) + "\n";
  text += "-250 -200 1 0 0\n250 400 1 0 0\n";
  for (int i = 2; i + 1 < frames; ++i) text += (i / 100) % 2 == 0 ? "3 0 1 0 0\n" : "-3 0 1 0 0\n";
  text += "0 0 0 0 1\n";
  return text;
}

double Seconds(Clock::time_point since) {
  return std::chrono::duration<double>(Clock::now() - since).count();
}

// Runs per second verifying every run of `runs` on `threads` threads.
double RunsPerSecond(const std::vector<std::string>& runs, int threads) {
  std::atomic<size_t> next = 0;
  std::atomic<int64_t> frames = 0;
  const Clock::time_point start = Clock::now();
  std::vector<std::thread> workers;
  for (int t = 0; t < threads; ++t) {
    workers.emplace_back([&] {
      for (size_t i = next++; i < runs.size(); i = next++)
        frames += VerifyRecording(runs[i]).Frames;
    });
  }
  for (std::thread& w : workers) w.join();
  return static_cast<double>(runs.size()) / Seconds(start);
}
}  // namespace

int main(int argc, char** argv) {
  int count = 400;
  if (argc == 3 && std::strcmp(argv[1], "--runs") == 0) count = std::max(8, std::atoi(argv[2]));
  std::vector<std::string> minute;
  for (int i = 0; i < count; ++i) minute.push_back(SwayingRun(static_cast<uint32_t>(i + 1), 3600));

  // One core, 1-minute runs, best of three.
  double best = 0;
  for (int round = 0; round < 3; ++round) best = std::max(best, RunsPerSecond(minute, 1));
  std::printf("verify: 1 core: %.0f 1-minute runs a second, %.2f M frames a second\n", best,
              best * 3600 / 1e6);

  const std::string halfHour = SwayingRun(77, 108'000);
  double fastest = 1e9;
  for (int round = 0; round < 3; ++round) {
    const Clock::time_point start = Clock::now();
    const RunResult r = VerifyRecording(halfHour, 108'000);
    fastest = std::min(fastest, Seconds(start));
    if (!r.Accepted) std::printf("verify: the 30-minute run was rejected: %s\n", r.Reason.c_str());
  }
  std::printf("verify: a 30-minute run (108000 frames): %.3f s, %.2f M frames a second\n", fastest,
              108'000 / fastest / 1e6);

  const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
  for (const int threads : {1, 2, 4}) {
    if (static_cast<unsigned>(threads) > cores) break;
    const double rate = RunsPerSecond(minute, threads);
    std::printf("verify: %d threads: %.0f 1-minute runs a second (%.0f%% of %d x one core)\n",
                threads, rate, 100 * rate / (threads * best), threads);
  }
  return 0;
}
