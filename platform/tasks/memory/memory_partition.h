// MemoryPartition: a counted heap for large byte blocks (the engine's array buffers). Blocks
// come from calloc/malloc, or aligned_alloc when the options ask for a larger alignment, and
// carry a small header with their size, so Free needs no length and the allocated-bytes
// counter stays exact. Blocks larger than kMaxBlockSize (1 TiB) are refused without asking the
// heap. Any thread.
#pragma once

#include <atomic>
#include <cstddef>

namespace tasks {

struct PartitionOptions {
  // Alignment of every block, a power of two; 0 means the heap's default (16 bytes).
  std::size_t alignment = 0;
};

// Allocation flags, combined with |.
enum PartitionAllocFlags : unsigned {
  kPartitionAllocDefault = 0,
  // Failure returns null instead of stopping the process.
  kPartitionAllocReturnNull = 1,
  kPartitionAllocZeroFill = 2,
};

class MemoryPartition {
 public:
  static constexpr std::size_t kMaxBlockSize = std::size_t{1} << 40;

  explicit MemoryPartition(PartitionOptions options = {});
  MemoryPartition(const MemoryPartition&) = delete;
  MemoryPartition& operator=(const MemoryPartition&) = delete;
  ~MemoryPartition() = default;

  // Sets up the process-wide partition; false (and no change) when it already exists.
  static bool InitializeShared(PartitionOptions options);
  // The process-wide partition, with default options unless InitializeShared came first.
  [[nodiscard]] static MemoryPartition& Shared();

  // A block of at least `size` bytes (a distinct block also for 0). Without
  // kPartitionAllocReturnNull a failed allocation stops the process.
  [[nodiscard]] void* Alloc(std::size_t size, unsigned flags);
  [[nodiscard]] void* AllocZeroed(std::size_t size, unsigned flags) {
    return Alloc(size, flags | kPartitionAllocZeroFill);
  }
  // Returns a block of this partition; null does nothing.
  void Free(void* block);

  [[nodiscard]] std::size_t allocated_bytes() const {
    return allocated_bytes_.load(std::memory_order_relaxed);
  }
  [[nodiscard]] std::size_t alignment() const { return alignment_; }

 private:
  const std::size_t alignment_;
  // The header in front of each block; a multiple of the alignment.
  const std::size_t header_size_;
  std::atomic<std::size_t> allocated_bytes_{0};
};

}  // namespace tasks
