// SlimLock: a one-word exclusive lock. Acquire first tries to take it without waiting and
// only then takes the contended path, which sleeps in the kernel (futex-style wait) until the
// holder releases it. Not recursive. Constant-initialised; any thread. Prefer SlimLockGuard.
#pragma once

#include <atomic>
#include <cstdint>

namespace tasks {

class SlimLock {
 public:
  constexpr SlimLock() = default;
  SlimLock(const SlimLock&) = delete;
  SlimLock& operator=(const SlimLock&) = delete;

  [[nodiscard]] bool TryAcquire() {
    std::uint32_t expected = kFree;
    return state_.compare_exchange_strong(expected, kHeld, std::memory_order_acquire,
                                          std::memory_order_relaxed);
  }
  void Acquire() {
    if (!TryAcquire()) AcquireContended();
  }
  // The waiting path; callers that did their own TryAcquire call it directly.
  void AcquireContended();
  void Release();

 private:
  static constexpr std::uint32_t kFree = 0;
  static constexpr std::uint32_t kHeld = 1;
  static constexpr std::uint32_t kHeldWithWaiters = 2;

  std::atomic<std::uint32_t> state_{kFree};
};

}  // namespace tasks
