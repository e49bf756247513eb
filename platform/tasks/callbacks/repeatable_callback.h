// RepeatableCallback<R(Args...)>: a closure that may run any number of times. Copies share one
// reference-counted bound state; the bound arguments are destroyed when the last copy is
// released, on whichever thread releases it, but never under a run of it on this thread: a
// callback may release itself while it runs (see CallbackRunFrame). Running a null callback is
// a programmer error. Make them with BindRepeatable (bind.h).
#pragma once

#include <cstddef>
#include <memory>
#include <utility>

#include "platform/tasks/callbacks/callback_run_frame.h"
#include "platform/tasks/callbacks/callback_state.h"
#include "platform/tasks/logging/check.h"

namespace tasks {

template <typename Signature>
class RunOnceCallback;

template <typename Signature>
class RepeatableCallback;

template <typename R, typename... Args>
class RepeatableCallback<R(Args...)> {
 public:
  using State = internal::CallbackState<R(Args...)>;

  RepeatableCallback() = default;
  RepeatableCallback(std::nullptr_t) {}  // NOLINT(google-explicit-constructor)
  explicit RepeatableCallback(std::shared_ptr<State> state) : state_(std::move(state)) {}
  RepeatableCallback(const RepeatableCallback&) = default;
  RepeatableCallback(RepeatableCallback&&) noexcept = default;
  // By value, so that the reference this one held is released as a running one must be.
  RepeatableCallback& operator=(RepeatableCallback other) noexcept {
    state_.swap(other.state_);
    return *this;
  }
  ~RepeatableCallback() { internal::CallbackRunFrame::Release(std::move(state_)); }

  [[nodiscard]] bool is_null() const { return !state_; }
  explicit operator bool() const { return state_ != nullptr; }
  void Reset() { internal::CallbackRunFrame::Release(std::move(state_)); }

  // True when the callback is bound to a weak receiver that is gone; running it does nothing.
  [[nodiscard]] bool IsCancelled() const {
    TASKS_CHECK(state_);
    return state_->IsCancelled();
  }

  R Run(Args... args) const {
    TASKS_CHECK(state_);
    // The call may release this callback: it reaches the state through a local, and the frame
    // keeps the state should that release be the last.
    State* const state = state_.get();
    const internal::CallbackRunFrame frame(state);
    return state->Run(std::forward<Args>(args)...);
  }

  friend bool operator==(const RepeatableCallback& a, const RepeatableCallback& b) {
    return a.state_ == b.state_;
  }

 private:
  friend class RunOnceCallback<R(Args...)>;

  std::shared_ptr<State> state_;
};

using RepeatableClosure = RepeatableCallback<void()>;

}  // namespace tasks
