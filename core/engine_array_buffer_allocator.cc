#include "core/engine_array_buffer_allocator.h"

#include "platform/tasks/memory/memory_partition.h"

namespace host {

EngineArrayBufferAllocator::EngineArrayBufferAllocator() {
  // False only when the partition already exists, which then serves as it is.
  static_cast<void>(tasks::MemoryPartition::InitializeShared({}));
}

void* EngineArrayBufferAllocator::Allocate(size_t length) {
  return tasks::MemoryPartition::Shared().AllocZeroed(length, tasks::kPartitionAllocReturnNull);
}

void* EngineArrayBufferAllocator::AllocateUninitialized(size_t length) {
  return tasks::MemoryPartition::Shared().Alloc(length, tasks::kPartitionAllocReturnNull);
}

void EngineArrayBufferAllocator::Free(void* data, size_t /*length*/) {
  tasks::MemoryPartition::Shared().Free(data);
}

}  // namespace host
