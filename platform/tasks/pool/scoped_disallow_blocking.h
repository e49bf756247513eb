// ScopedDisallowBlocking: forbids blocking calls on this thread for the scope's life (see
// AssertBlockingAllowed); the previous state returns at its end. Stack only.
#pragma once

#include "platform/tasks/pool/blocking_check.h"

namespace tasks {

class ScopedDisallowBlocking {
 public:
  ScopedDisallowBlocking() : previous_(internal::SetBlockingDisallowed(true)) {}
  ScopedDisallowBlocking(const ScopedDisallowBlocking&) = delete;
  ScopedDisallowBlocking& operator=(const ScopedDisallowBlocking&) = delete;
  ~ScopedDisallowBlocking() { internal::SetBlockingDisallowed(previous_); }

 private:
  const bool previous_;
};

}  // namespace tasks
