// A sliding minute per address.
#include "board/post_limiter.h"

#include <iterator>

// Under one lock, an address's expired times are dropped before its post is counted; a refused
// post adds no time.
bool PostLimiter::Allow(const std::string& address) {
  if (PerMinute_ <= 0) return true;
  const Clock::time_point now = Clock::now();
  const Clock::time_point minuteAgo = now - std::chrono::minutes(1);
  const std::lock_guard lock(Lock_);
  if (Posts_.size() >= SweepAt_) {
    for (auto at = Posts_.begin(); at != Posts_.end();) {
      // back() needs a non-empty deque: one emptied below gets a new time, as the limit is at
      // least 1.
      at = at->second.back() < minuteAgo ? Posts_.erase(at) : std::next(at);
    }
    SweepAt_ = std::max<size_t>(1024, 2 * Posts_.size());
  }
  std::deque<Clock::time_point>& times = Posts_[address];
  while (!times.empty() && times.front() < minuteAgo) times.pop_front();
  if (times.size() >= static_cast<size_t>(PerMinute_)) return false;
  times.push_back(now);
  return true;
}
