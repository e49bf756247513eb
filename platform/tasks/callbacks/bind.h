// BindRunOnce and BindRepeatable: make a callback from a functor and leading arguments.
// The functor is a function pointer, a member function pointer (the receiver is the first
// bound argument: a plain pointer, which the callback does not keep alive, a smart pointer,
// which it does, or a WeakPointer) or a lambda. Bound arguments are stored by value (decayed);
// the remaining parameters form the callback's signature. A method bound to a WeakPointer
// does nothing when run after the pointer became invalid, and must return void.
#pragma once

#include <memory>
#include <type_traits>
#include <utility>

#include "platform/tasks/callbacks/callback_state.h"
#include "platform/tasks/callbacks/repeatable_callback.h"
#include "platform/tasks/callbacks/run_once_callback.h"

namespace tasks {

template <typename F, typename... Bound>
[[nodiscard]] auto BindRunOnce(F&& functor, Bound&&... bound) {
  using Functor = std::decay_t<F>;
  using Signature = internal::UnboundSignature<Functor, sizeof...(Bound)>;
  using State =
      internal::BoundState<internal::BoundUse::kOnce, Signature, Functor, std::decay_t<Bound>...>;
  return RunOnceCallback<Signature>(
      std::make_unique<State>(std::forward<F>(functor), std::forward<Bound>(bound)...));
}

template <typename F, typename... Bound>
[[nodiscard]] auto BindRepeatable(F&& functor, Bound&&... bound) {
  using Functor = std::decay_t<F>;
  using Signature = internal::UnboundSignature<Functor, sizeof...(Bound)>;
  using State = internal::BoundState<internal::BoundUse::kRepeatable, Signature, Functor,
                                     std::decay_t<Bound>...>;
  return RepeatableCallback<Signature>(
      std::make_shared<State>(std::forward<F>(functor), std::forward<Bound>(bound)...));
}

}  // namespace tasks
