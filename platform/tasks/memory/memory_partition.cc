/*
 * Hands out heap blocks with their size stored in front. Alloc writes the size at the start of the
 * raw block and returns the address past the header; Free steps back by the same distance to find
 * the size and the pointer the heap knows. An atomic pointer, set once, publishes the process-wide
 * partition.
 */
#include "platform/tasks/memory/memory_partition.h"

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>

#include "platform/tasks/logging/check.h"
#include "platform/tasks/logging/logging.h"

namespace tasks {
namespace {

constexpr std::size_t kDefaultAlignment = 16;

std::atomic<MemoryPartition*> shared_partition{nullptr};

// Turns the option into a usable alignment: 0 and 8 become 16, 64 stays 64, and 24 fails the check
// because 24 & 23 is 16.
std::size_t CheckedAlignment(std::size_t alignment) {
  if (alignment == 0) return kDefaultAlignment;
  TASKS_CHECK((alignment & (alignment - 1)) == 0);
  return alignment < kDefaultAlignment ? kDefaultAlignment : alignment;
}

}  // namespace

// The header takes a full alignment unit, so the payload behind it is as aligned as the raw block.
MemoryPartition::MemoryPartition(PartitionOptions options)
    : alignment_(CheckedAlignment(options.alignment)), header_size_(alignment_) {
  static_assert(kDefaultAlignment >= sizeof(std::size_t));
}

bool MemoryPartition::InitializeShared(PartitionOptions options) {
  auto* partition = new MemoryPartition(options);
  MemoryPartition* expected = nullptr;
  if (shared_partition.compare_exchange_strong(expected, partition)) return true;
  // Another partition was published first and callers may already use it, so the new one goes.
  delete partition;
  return false;
}

MemoryPartition& MemoryPartition::Shared() {
  if (MemoryPartition* partition = shared_partition.load()) return *partition;
  static_cast<void>(InitializeShared({}));
  return *shared_partition.load();
}

void* MemoryPartition::Alloc(std::size_t size, unsigned flags) {
  void* raw = nullptr;
  // Tested before the addition, so an enormous size cannot wrap the total round to a small one.
  if (size <= kMaxBlockSize) {
    const std::size_t total = header_size_ + size;
    const bool zero = (flags & kPartitionAllocZeroFill) != 0;
    if (alignment_ == kDefaultAlignment) {
      raw = zero ? std::calloc(1, total) : std::malloc(total);
    } else {
      // aligned_alloc wants a multiple of the alignment.
      const std::size_t rounded = (total + alignment_ - 1) & ~(alignment_ - 1);
      // With alignment 64 and size 100 the total is 164, rounded up to 192.
      raw = std::aligned_alloc(alignment_, rounded);
      if (raw != nullptr && zero) std::memset(raw, 0, rounded);
    }
  }
  if (raw == nullptr) {
    if ((flags & kPartitionAllocReturnNull) != 0) return nullptr;
    WriteLogMessage(LogSeverity::kFatal, __FILE__, __LINE__,
                    "Out of memory allocating " + std::to_string(size) + " bytes");
  }
  *static_cast<std::size_t*>(raw) = size;
  // Counts the requested size without header or rounding, the same figure that Free subtracts.
  allocated_bytes_.fetch_add(size, std::memory_order_relaxed);
  return static_cast<unsigned char*>(raw) + header_size_;
}

void MemoryPartition::Free(void* block) {
  if (block == nullptr) return;
  void* raw = static_cast<unsigned char*>(block) - header_size_;
  allocated_bytes_.fetch_sub(*static_cast<std::size_t*>(raw), std::memory_order_relaxed);
  std::free(raw);
}

}  // namespace tasks
