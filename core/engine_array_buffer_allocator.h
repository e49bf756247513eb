// EngineArrayBufferAllocator: the engine's array-buffer allocator over the process-wide memory
// partition. Created once by the ScriptEnvironment and kept for the process's life; any thread.
#pragma once

#include <v8.h>

#include <cstddef>

namespace host {

class EngineArrayBufferAllocator final : public v8::ArrayBuffer::Allocator {
 public:
  // Sets up the process-wide partition if nothing did before.
  EngineArrayBufferAllocator();

  // Both return null when the partition cannot supply the block.
  void* Allocate(size_t length) override;
  void* AllocateUninitialized(size_t length) override;
  void Free(void* data, size_t length) override;
};

}  // namespace host
