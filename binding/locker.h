// Locker: takes the engine's isolate lock for its scope, but only while the engine reports its
// locking facility active (asked afresh at each construction). A stack scope on the thread
// that enters the engine.
#pragma once

#include <v8.h>

#include <optional>

namespace host {

class Locker {
 public:
  explicit Locker(v8::Isolate* isolate);
  Locker(const Locker&) = delete;
  Locker& operator=(const Locker&) = delete;
  ~Locker() = default;

  [[nodiscard]] bool holds_lock() const { return lock_.has_value(); }

 private:
  std::optional<v8::Locker> lock_;
};

}  // namespace host
