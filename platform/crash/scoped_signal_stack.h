// ScopedSignalStack: gives the calling thread an alternate signal stack for the scope's life,
// so that a handler for a fatal signal (the crash handler) still runs when the fault is an
// overflow of the thread's own stack. A thread that already has one keeps it and the scope
// changes nothing. Create it on the thread it serves, at the top of the thread's body (the crash
// handler keeps its installing thread's for the life of the process).
#pragma once

#include <cstddef>

namespace crash {

class ScopedSignalStack {
 public:
  ScopedSignalStack();
  ScopedSignalStack(const ScopedSignalStack&) = delete;
  ScopedSignalStack& operator=(const ScopedSignalStack&) = delete;
  ~ScopedSignalStack();

  // The thread has an alternate signal stack: its own from before, or this scope's.
  [[nodiscard]] bool installed() const { return installed_; }

 private:
  // The mapping this scope installed (guard page included), or null.
  void* mapping_ = nullptr;
  size_t mapping_size_ = 0;
  void* stack_ = nullptr;  // Where the usable stack starts, above the guard page.
  bool installed_ = false;
};

}  // namespace crash
