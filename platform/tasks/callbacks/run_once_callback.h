// RunOnceCallback<R(Args...)>: a move-only closure that runs at most once. Running consumes
// it (std::move(callback).Run(...)): the bound arguments, which may be move-only, are moved
// into the call and destroyed with the state right after it. A repeatable callback converts
// to a run-once one and then shares its state. Running a null callback is a programmer error.
// Make them with BindRunOnce (bind.h).
#pragma once

#include <cstddef>
#include <memory>
#include <utility>

#include "platform/tasks/callbacks/callback_state.h"
#include "platform/tasks/callbacks/repeatable_callback.h"
#include "platform/tasks/logging/check.h"

namespace tasks {

template <typename Signature>
class RunOnceCallback;

template <typename R, typename... Args>
class RunOnceCallback<R(Args...)> {
 public:
  using State = internal::CallbackState<R(Args...)>;

  RunOnceCallback() = default;
  RunOnceCallback(std::nullptr_t) {}  // NOLINT(google-explicit-constructor)
  explicit RunOnceCallback(std::unique_ptr<State> state) : state_(std::move(state)) {}
  RunOnceCallback(RepeatableCallback<R(Args...)> repeatable)  // NOLINT(google-explicit-constructor)
  {
    if (repeatable.state_) {
      state_ =
          std::make_unique<internal::SharedStateAdapter<R(Args...)>>(std::move(repeatable.state_));
    }
  }

  RunOnceCallback(RunOnceCallback&&) noexcept = default;
  RunOnceCallback& operator=(RunOnceCallback&&) noexcept = default;

  [[nodiscard]] bool is_null() const { return !state_; }
  explicit operator bool() const { return state_ != nullptr; }
  void Reset() { state_.reset(); }

  // True when the callback is bound to a weak receiver that is gone; running it does nothing.
  [[nodiscard]] bool IsCancelled() const {
    TASKS_CHECK(state_);
    return state_->IsCancelled();
  }

  R Run(Args... args) && {
    TASKS_CHECK(state_);
    const std::unique_ptr<State> state = std::move(state_);
    return state->Run(std::forward<Args>(args)...);
  }

 private:
  std::unique_ptr<State> state_;
};

using RunOnceClosure = RunOnceCallback<void()>;

}  // namespace tasks
