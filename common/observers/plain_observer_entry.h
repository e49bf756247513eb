// PlainObserverEntry: the entry form of observer lists that hold bare observer pointers and
// test no liveness; null is an emptied entry. A value type, moved by the list that holds it.
#pragma once

#include <utility>

namespace host {

template <typename Observer>
class PlainObserverEntry {
 public:
  PlainObserverEntry() = default;
  explicit PlainObserverEntry(Observer* observer) : observer_(observer) {}
  PlainObserverEntry(PlainObserverEntry&& other) noexcept
      : observer_(std::exchange(other.observer_, nullptr)) {}
  PlainObserverEntry& operator=(PlainObserverEntry&& other) noexcept {
    observer_ = std::exchange(other.observer_, nullptr);
    return *this;
  }

  [[nodiscard]] bool IsLive() const { return observer_ != nullptr; }
  [[nodiscard]] bool IsDead() const { return false; }
  [[nodiscard]] Observer* current() const { return observer_; }

 private:
  Observer* observer_ = nullptr;
};

}  // namespace host
