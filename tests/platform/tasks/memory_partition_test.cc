/*
 * Checks an allocator that counts the bytes of its live blocks, aligns them, fills them with zeros
 * on request, and answers an impossible size with null or by ending the process, as the flags say.
 * Most tests use a partition of their own. The shared one can be set up only once in a process, so
 * a single test covers both its setup and its use by several threads.
 */
#include "platform/tasks/memory/memory_partition.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <limits>
#include <thread>
#include <vector>

namespace tasks {
namespace {

TEST(MemoryPartitionTest, CountsTheBytesOfLiveBlocks) {
  MemoryPartition partition;
  void* small = partition.Alloc(100, kPartitionAllocDefault);
  void* empty = partition.AllocZeroed(0, kPartitionAllocDefault);
  void* other_empty = partition.Alloc(0, kPartitionAllocDefault);
  ASSERT_NE(small, nullptr);
  ASSERT_NE(empty, nullptr);
  // Two live blocks of size zero still need different addresses, yet they add nothing to the
  // count, which stays at 100.
  EXPECT_NE(empty, other_empty);
  EXPECT_EQ(partition.allocated_bytes(), 100u);
  std::memset(small, 0xAB, 100);  // The whole block is usable (ASan checks the bounds).

  partition.Free(small);
  partition.Free(empty);
  partition.Free(other_empty);
  // Freeing null is accepted and must not disturb the total.
  partition.Free(nullptr);
  EXPECT_EQ(partition.allocated_bytes(), 0u);
}

TEST(MemoryPartitionTest, ZeroedBlocksAreZeroAndAlignmentIsKept) {
  for (const std::size_t alignment : {std::size_t{0}, std::size_t{64}, std::size_t{4096}}) {
    MemoryPartition partition({.alignment = alignment});
    constexpr std::size_t kSize = 10000;
    auto* block = static_cast<unsigned char*>(partition.AllocZeroed(kSize, 0));
    ASSERT_NE(block, nullptr);
    // Uses the alignment the partition reports, not the one requested: a request of 0 leaves the
    // choice to the partition, and a remainder by 0 would be undefined.
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(block) % partition.alignment(), 0u);
    std::vector<unsigned char> zeros(kSize, 0);
    EXPECT_EQ(std::memcmp(block, zeros.data(), kSize), 0) << "alignment " << alignment;
    partition.Free(block);
  }
}

TEST(MemoryPartitionTest, AnImpossibleSizeFailsWithNullWhenAskedTo) {
  MemoryPartition partition;
  // Adding anything to the largest size_t would wrap round to a small number, so the size must be
  // refused before any such sum. The next call tries the first size above the limit.
  EXPECT_EQ(partition.Alloc(std::numeric_limits<std::size_t>::max(), kPartitionAllocReturnNull),
            nullptr);
  EXPECT_EQ(partition.Alloc(MemoryPartition::kMaxBlockSize + 1,
                            kPartitionAllocReturnNull | kPartitionAllocZeroFill),
            nullptr);
  // Refused requests must not be counted.
  EXPECT_EQ(partition.allocated_bytes(), 0u);
}

TEST(MemoryPartitionDeathTest, AnImpossibleSizeStopsTheProcessOtherwise) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  MemoryPartition partition;
  // Without kPartitionAllocReturnNull the same request ends the process instead of returning null.
  EXPECT_DEATH(static_cast<void>(partition.Alloc(std::numeric_limits<std::size_t>::max(), 0)),
               "Out of memory");
}

TEST(MemoryPartitionTest, SharedPartitionIsSetUpOnce) {
  EXPECT_TRUE(MemoryPartition::InitializeShared({.alignment = 32}));
  // The second setup is refused and its options are ignored, so the alignment stays at 32.
  EXPECT_FALSE(MemoryPartition::InitializeShared({}));
  EXPECT_EQ(MemoryPartition::Shared().alignment(), 32u);

  std::vector<std::thread> threads;
  for (int i = 0; i < 4; ++i) {
    threads.emplace_back([] {
      for (int n = 0; n < 1000; ++n)
        MemoryPartition::Shared().Free(MemoryPartition::Shared().Alloc(64, 0));
    });
  }
  for (std::thread& thread : threads) thread.join();
  // Each of the 4000 blocks is freed by the thread that got it, so the total returns to 0 unless a
  // concurrent update of the count is lost.
  EXPECT_EQ(MemoryPartition::Shared().allocated_bytes(), 0u);
}

}  // namespace
}  // namespace tasks
