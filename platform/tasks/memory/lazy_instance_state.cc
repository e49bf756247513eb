/*
 * Lets one thread create an object while others sleep, with one atomic word as both state and
 * result: BeginCreation moves it from 0 to 1, and CompleteCreation replaces the 1 with the
 * address.
 */
#include "platform/tasks/memory/lazy_instance_state.h"

#include "platform/tasks/logging/check.h"

namespace tasks {

bool LazyInstanceState::BeginCreation() {
  std::uintptr_t word = word_.load(std::memory_order_acquire);
  while (true) {
    if (word == kNotCreated) {
      if (word_.compare_exchange_weak(word, kCreating, std::memory_order_acquire)) return true;
      continue;  // `word` now holds what another thread wrote.
    }
    if (word != kCreating) return false;
    word_.wait(kCreating, std::memory_order_acquire);
    word = word_.load(std::memory_order_acquire);
  }
}

void LazyInstanceState::CompleteCreation(void* instance) {
  const auto address = reinterpret_cast<std::uintptr_t>(instance);
  // An address of 0 or 1 would read as a state: threads would create a second object or go on
  // waiting.
  TASKS_CHECK(address != kNotCreated && address != kCreating);
  TASKS_CHECK(word_.load(std::memory_order_relaxed) == kCreating);
  // Release pairs with the acquire loads, so a thread that sees the address also sees the finished
  // object.
  word_.store(address, std::memory_order_release);
  word_.notify_all();
}

void* LazyInstanceState::instance() const {
  const std::uintptr_t word = word_.load(std::memory_order_acquire);
  return word == kNotCreated || word == kCreating ? nullptr : reinterpret_cast<void*>(word);
}

}  // namespace tasks
