// ObserverEntry: one place of an ObserverList, {liveness reference, observer}. The observer
// type derives from tasks::ObserverBase; the reference tests invalid once the observer is
// destroyed. An empty entry (no reference, no observer) is what a removal during a walk leaves.
// A value type, moved by the list that holds it; used on the list's thread.
#pragma once

#include <utility>

#include "platform/tasks/callbacks/liveness_reference.h"
#include "platform/tasks/callbacks/observer_base.h"

namespace host {

template <typename Observer>
class ObserverEntry {
 public:
  ObserverEntry() = default;
  explicit ObserverEntry(Observer* observer)
      : reference_(observer != nullptr ? observer->GetLivenessReference()
                                       : tasks::LivenessReference()),
        observer_(observer) {}
  ObserverEntry(ObserverEntry&& other) noexcept
      : reference_(std::move(other.reference_)),
        observer_(std::exchange(other.observer_, nullptr)) {}
  ObserverEntry& operator=(ObserverEntry&& other) noexcept {
    reference_ = std::move(other.reference_);
    observer_ = std::exchange(other.observer_, nullptr);
    return *this;
  }

  [[nodiscard]] bool IsLive() const { return observer_ != nullptr && reference_.IsAlive(); }
  // The observer was destroyed while listed: the protocol never allows this.
  [[nodiscard]] bool IsDead() const { return observer_ != nullptr && !reference_.IsAlive(); }
  // The observer while it exists, else null; searches compare against this.
  [[nodiscard]] Observer* current() const { return reference_.IsAlive() ? observer_ : nullptr; }

 private:
  tasks::LivenessReference reference_;
  Observer* observer_ = nullptr;
};

}  // namespace host
