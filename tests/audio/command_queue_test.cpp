// The game-to-audio command queue across two real threads: every item arrives, once, in order.
#include "audio/command_queue.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <thread>

namespace {

// Runs one writer thread against one reader on a 64-slot queue. The writer moves on only when Push
// accepts an item, so a full queue means a retry and any gap or repeat breaks the expected count.
TEST(CommandQueue, CarriesEveryItemInOrderBetweenTwoThreads) {
  constexpr uint32_t kItems = 200000;
  audio::CommandQueue<uint32_t, 64> queue;
  std::thread writer([&queue] {
    for (uint32_t i = 0; i < kItems;) {
      if (queue.Push(i)) ++i;
    }
  });
  uint32_t expected = 0;
  while (expected < kItems) {
    if (const auto item = queue.Pop()) {
      ASSERT_EQ(*item, expected);
      ++expected;
    }
  }
  writer.join();
  EXPECT_FALSE(queue.Pop().has_value());
}

TEST(CommandQueue, HoldsExactlyItsCapacity) {
  audio::CommandQueue<int, 4> queue;
  for (int i = 0; i < 4; ++i) EXPECT_TRUE(queue.Push(i));
  EXPECT_FALSE(queue.Push(4));
  EXPECT_EQ(queue.Pop(), 0);
  // Popping 0 freed one slot, so 5 fits and must come out last.
  EXPECT_TRUE(queue.Push(5));
  for (int want : {1, 2, 3, 5}) EXPECT_EQ(queue.Pop(), want);
  EXPECT_FALSE(queue.Pop().has_value());
}

}  // namespace
