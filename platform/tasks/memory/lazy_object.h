// LazyObject<T>: a process-wide T built in static storage on first Get, by exactly one thread,
// and never destroyed (no exit-time destructor runs). Declare it at namespace scope or as a
// static; it is constant-initialised. Get is safe from any thread; T's own members decide
// what else is.
#pragma once

#include <new>

#include "platform/tasks/memory/lazy_instance_state.h"

namespace tasks {

template <typename T>
class LazyObject {
 public:
  constexpr LazyObject() = default;
  LazyObject(const LazyObject&) = delete;
  LazyObject& operator=(const LazyObject&) = delete;

  T& Get() {
    if (void* existing = state_.instance()) return *static_cast<T*>(existing);
    if (state_.BeginCreation()) state_.CompleteCreation(new (storage_) T());
    return *static_cast<T*>(state_.instance());
  }

  // The object, or null while it has not been created.
  [[nodiscard]] T* GetIfCreated() const { return static_cast<T*>(state_.instance()); }

 private:
  LazyInstanceState state_;
  alignas(T) unsigned char storage_[sizeof(T)] = {};
};

}  // namespace tasks
