// ScopedAllowBlocking: permits blocking calls on this thread for the scope's life, also inside
// a ScopedDisallowBlocking; the previous state returns at its end. Stack only.
#pragma once

#include "platform/tasks/pool/blocking_check.h"

namespace tasks {

class ScopedAllowBlocking {
 public:
  ScopedAllowBlocking() : previous_(internal::SetBlockingDisallowed(false)) {}
  ScopedAllowBlocking(const ScopedAllowBlocking&) = delete;
  ScopedAllowBlocking& operator=(const ScopedAllowBlocking&) = delete;
  ~ScopedAllowBlocking() { internal::SetBlockingDisallowed(previous_); }

 private:
  const bool previous_;
};

}  // namespace tasks
