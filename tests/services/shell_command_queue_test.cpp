// The queue between the event pump and the shell: commands come out oldest first, across the
// end of its ring, and a full queue lets a further command go rather than overwrite one.
#include <gtest/gtest.h>

#include <optional>

#include "services/shell_command.h"

namespace {

TEST(ShellCommandQueue, OldestFirstAcrossTheRingAndNothingOverwrittenWhenFull) {
  ShellCommandQueue queue;
  EXPECT_EQ(queue.Take(), std::nullopt);
  // Round the ring more than once, two at a time.
  for (size_t i = 0; i < ShellCommandQueue::kCapacity * 2; ++i) {
    queue.Push(ShellCommand::Pause);
    queue.Push(ShellCommand::Mute);
    EXPECT_EQ(queue.Take(), ShellCommand::Pause);
    EXPECT_EQ(queue.Take(), ShellCommand::Mute);
  }
  for (size_t i = 0; i < ShellCommandQueue::kCapacity; ++i) queue.Push(ShellCommand::VolumeUp);
  queue.Push(ShellCommand::Quit);  // one too many
  for (size_t i = 0; i < ShellCommandQueue::kCapacity; ++i) {
    EXPECT_EQ(queue.Take(), ShellCommand::VolumeUp);
  }
  EXPECT_EQ(queue.Take(), std::nullopt);
}

}  // namespace
