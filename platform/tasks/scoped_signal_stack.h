// ScopedSignalStack: gives the calling thread an alternate signal stack for the scope's life,
// so that a handler for a fatal signal (the crash handler) still runs when the fault is an
// overflow of the thread's own stack. A thread that already has one keeps it and the scope
// changes nothing. Create it at the top of a thread's body, on that thread; stack only.
#pragma once

#include <cstddef>

namespace tasks {

class ScopedSignalStack {
 public:
  ScopedSignalStack();
  ScopedSignalStack(const ScopedSignalStack&) = delete;
  ScopedSignalStack& operator=(const ScopedSignalStack&) = delete;
  ~ScopedSignalStack();

 private:
  // The mapping this scope installed (guard page included), or null.
  void* mapping_ = nullptr;
  size_t mapping_size_ = 0;
  void* stack_ = nullptr;  // Where the usable stack starts, above the guard page.
};

}  // namespace tasks
