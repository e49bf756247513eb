// SlimLockGuard: holds a SlimLock for its scope (try-acquire, then the contended path).
// Stack only.
#pragma once

#include "platform/tasks/memory/slim_lock.h"

namespace tasks {

class SlimLockGuard {
 public:
  explicit SlimLockGuard(SlimLock& lock) : lock_(lock) { lock_.Acquire(); }
  SlimLockGuard(const SlimLockGuard&) = delete;
  SlimLockGuard& operator=(const SlimLockGuard&) = delete;
  ~SlimLockGuard() { lock_.Release(); }

 private:
  SlimLock& lock_;
};

}  // namespace tasks
