// LazyInstanceState: the state word of an object created on first use: 0 before creation, 1
// while one thread creates it (other threads wait, without spinning), then the object's
// address. Constant-initialised, so a namespace-scope state is usable before any static
// constructor runs. Any thread.
#pragma once

#include <atomic>
#include <cstdint>

namespace tasks {

class LazyInstanceState {
 public:
  static constexpr std::uintptr_t kNotCreated = 0;
  static constexpr std::uintptr_t kCreating = 1;

  constexpr LazyInstanceState() = default;
  LazyInstanceState(const LazyInstanceState&) = delete;
  LazyInstanceState& operator=(const LazyInstanceState&) = delete;

  // True when the caller must create the instance and then call CompleteCreation. False once
  // the instance exists; while another thread is creating it, this waits for it.
  [[nodiscard]] bool BeginCreation();
  // Publishes the instance and wakes the waiting threads.
  void CompleteCreation(void* instance);

  // The instance, or null while it does not exist yet.
  [[nodiscard]] void* instance() const;
  [[nodiscard]] std::uintptr_t word() const { return word_.load(std::memory_order_acquire); }

 private:
  std::atomic<std::uintptr_t> word_{kNotCreated};
};

}  // namespace tasks
