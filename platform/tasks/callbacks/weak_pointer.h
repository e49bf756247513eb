// WeakPointer<T>: a non-owning pointer that tests invalid once the WeakPointerFactory that
// made it is destroyed or invalidated. Copyable and cheap (one shared flag). The validity test
// is thread-safe, but a valid pointer may only be dereferenced on the owner's thread, where
// the owner cannot be destroyed between the test and the use.
#pragma once

#include <atomic>
#include <concepts>
#include <cstddef>
#include <memory>
#include <utility>

#include "platform/tasks/logging/check.h"

namespace tasks {

namespace internal {

// The flag shared between a factory and the pointers it handed out.
class WeakValidityFlag {
 public:
  [[nodiscard]] bool IsValid() const { return valid_.load(std::memory_order_acquire); }
  void Invalidate() { valid_.store(false, std::memory_order_release); }

 private:
  std::atomic<bool> valid_{true};
};

}  // namespace internal

template <typename T>
class WeakPointerFactory;

template <typename T>
class WeakPointer {
 public:
  WeakPointer() = default;
  WeakPointer(std::nullptr_t) {}  // NOLINT(google-explicit-constructor)

  template <typename U>
  requires std::convertible_to<U*, T*> WeakPointer(
      const WeakPointer<U>& other)  // NOLINT(google-explicit-constructor)
      : flag_(other.flag_), pointer_(other.pointer_) {}

  template <typename U>
  requires std::convertible_to<U*, T*> WeakPointer(
      WeakPointer<U>&& other)  // NOLINT(google-explicit-constructor)
      : flag_(std::move(other.flag_)), pointer_(std::exchange(other.pointer_, nullptr)) {}

  [[nodiscard]] bool IsValid() const { return pointer_ != nullptr && flag_ && flag_->IsValid(); }
  explicit operator bool() const { return IsValid(); }

  // The object, or null once the pointer is invalid.
  [[nodiscard]] T* get() const { return IsValid() ? pointer_ : nullptr; }

  T* operator->() const {
    TASKS_CHECK(IsValid());
    return pointer_;
  }
  T& operator*() const {
    TASKS_CHECK(IsValid());
    return *pointer_;
  }

  void reset() {
    flag_.reset();
    pointer_ = nullptr;
  }

 private:
  template <typename U>
  friend class WeakPointer;
  friend class WeakPointerFactory<T>;

  WeakPointer(std::shared_ptr<const internal::WeakValidityFlag> flag, T* pointer)
      : flag_(std::move(flag)), pointer_(pointer) {}

  std::shared_ptr<const internal::WeakValidityFlag> flag_;
  T* pointer_ = nullptr;
};

}  // namespace tasks
