// How many runs one address may post a minute: each address's posts of the last 60 seconds
// are kept and counted. The table is swept of quiet addresses as it grows, so a flood from
// many addresses cannot fill the memory.
#pragma once

#include <algorithm>
#include <chrono>
#include <deque>
#include <mutex>
#include <string>
#include <unordered_map>

class PostLimiter {
 public:
  // perMinute 0: no limit.
  explicit PostLimiter(int perMinute) : PerMinute_(perMinute) {}

  // True, and the post counted, when the address may post now.
  bool Allow(const std::string& address);

 private:
  using Clock = std::chrono::steady_clock;
  int PerMinute_;
  std::mutex Lock_;
  std::unordered_map<std::string, std::deque<Clock::time_point>> Posts_;
  size_t SweepAt_ = 1024;
};
