#include "platform/tasks/memory/slim_lock.h"

namespace tasks {

void SlimLock::AcquireContended() {
  // Marking the lock as waited on makes the holder's Release wake a sleeper; a thread that
  // takes it this way keeps the mark, as it cannot know whether others still wait.
  std::uint32_t previous = state_.exchange(kHeldWithWaiters, std::memory_order_acquire);
  while (previous != kFree) {
    state_.wait(kHeldWithWaiters, std::memory_order_relaxed);
    previous = state_.exchange(kHeldWithWaiters, std::memory_order_acquire);
  }
}

void SlimLock::Release() {
  if (state_.exchange(kFree, std::memory_order_release) == kHeldWithWaiters) state_.notify_one();
}

}  // namespace tasks
