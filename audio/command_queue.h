// A fixed-size queue from exactly one writer thread (the game) to exactly one reader thread
// (the audio callback): no lock and no allocation on either side, so the callback never waits.
#pragma once

#include <array>
#include <atomic>
#include <cstddef>
#include <optional>

namespace audio {

template <typename T, size_t Capacity>
class CommandQueue {
  static_assert((Capacity & (Capacity - 1)) == 0, "the capacity is a power of two");

 public:
  // Writer side. False when the queue is full: the command is dropped, the writer never waits.
  bool Push(const T& item) {
    const size_t tail = Tail_.load(std::memory_order_relaxed);
    if (tail - Head_.load(std::memory_order_acquire) == Capacity) return false;
    Items_[tail & (Capacity - 1)] = item;
    Tail_.store(tail + 1, std::memory_order_release);
    return true;
  }

  // Reader side.
  std::optional<T> Pop() {
    const size_t head = Head_.load(std::memory_order_relaxed);
    if (head == Tail_.load(std::memory_order_acquire)) return std::nullopt;
    T item = Items_[head & (Capacity - 1)];
    Head_.store(head + 1, std::memory_order_release);
    return item;
  }

 private:
  std::array<T, Capacity> Items_{};
  // Apart, so the two threads do not fight over one cache line.
  alignas(64) std::atomic<size_t> Head_{0};
  alignas(64) std::atomic<size_t> Tail_{0};
};

}  // namespace audio
