// WeakPointerFactory<T>: owned by (usually a member of) the object it points at, and hands
// out WeakPointer<T>s to it. Destroying the factory or calling InvalidateWeakPointers makes
// every pointer handed out so far test invalid; pointers handed out afterwards are valid
// again. Declare the factory as the owner's last member so that it is destroyed first. Use it
// on the owner's thread only.
#pragma once

#include <memory>

#include "platform/tasks/callbacks/weak_pointer.h"

namespace tasks {

template <typename T>
class WeakPointerFactory {
 public:
  explicit WeakPointerFactory(T* owner) : owner_(owner) {}
  WeakPointerFactory(const WeakPointerFactory&) = delete;
  WeakPointerFactory& operator=(const WeakPointerFactory&) = delete;
  ~WeakPointerFactory() { InvalidateWeakPointers(); }

  [[nodiscard]] WeakPointer<T> GetWeakPointer() {
    if (!flag_) flag_ = std::make_shared<internal::WeakValidityFlag>();
    return WeakPointer<T>(flag_, owner_);
  }

  void InvalidateWeakPointers() {
    if (!flag_) return;
    flag_->Invalidate();
    flag_.reset();
  }

  [[nodiscard]] bool HasWeakPointers() const { return flag_ && flag_.use_count() > 1; }

 private:
  T* const owner_;
  std::shared_ptr<internal::WeakValidityFlag> flag_;
};

}  // namespace tasks
