// CreateFunctionTemplate and DispatchToCallback: turn a repeatable native closure into a script
// function template, one dispatcher per call signature. A call converts every parameter in
// order (each failure throws at once; a call may throw more than once and the script sees the
// last exception), runs the closure only when all succeeded, inside a MicrotasksScope that
// skips the checkpoint, and returns the converted result (undefined when the conversion gives
// nothing). Dispatch allocates nothing of its own. Isolate's thread only.
#pragma once

#include <v8.h>

#include <cstdint>
#include <tuple>
#include <type_traits>
#include <utility>

#include "binding/argument_holder.h"
#include "binding/callback_holder.h"
#include "binding/microtasks_scope.h"
#include "platform/script/call_arguments.h"
#include "platform/script/value_converter.h"
#include "platform/tasks/callbacks/repeatable_callback.h"

namespace host {

namespace internal {

template <typename R, typename... P, size_t... I>
void Dispatch(const v8::FunctionCallbackInfo<v8::Value>& info, std::index_sequence<I...>) {
  script::CallArguments args(info);
  auto* holder = static_cast<CallbackHolder<R(P...)>*>(info.Data().As<v8::External>()->Value());
  const bool receiver_first = (holder->flags() & HolderIsFirstArgument) != 0;
  // Braced initialisation builds the holders in parameter order.
  std::tuple<ArgumentHolder<P>...> holders{ArgumentHolder<P>(args, receiver_first && I == 0)...};
  if (!(std::get<I>(holders).ok() && ...)) return;
  // The function being called holds the holder's External, so the holder and its closure live
  // through the call without a copy of the closure.
  const tasks::RepeatableCallback<R(P...)>& callback = holder->callback();
  const MicrotasksScope microtasks(args.isolate(), MicrotasksScope::Checkpoint::kSkip);
  if constexpr (std::is_void_v<R>) {
    callback.Run(std::forward<P>(std::get<I>(holders).value())...);
  } else {
    args.Return(callback.Run(std::forward<P>(std::get<I>(holders).value())...));
  }
}

}  // namespace internal

template <typename Signature>
struct DispatchToCallbackFor;

template <typename R, typename... P>
struct DispatchToCallbackFor<R(P...)> {
  static void DispatchToCallback(const v8::FunctionCallbackInfo<v8::Value>& info) {
    internal::Dispatch<R, P...>(info, std::index_sequence_for<P...>());
  }
};

template <typename Signature>
[[nodiscard]] v8::Local<v8::FunctionTemplate> CreateFunctionTemplate(
    v8::Isolate* isolate, tasks::RepeatableCallback<Signature> callback, uint32_t flags = 0) {
  auto* holder = new CallbackHolder<Signature>(isolate, std::move(callback), flags);
  return v8::FunctionTemplate::New(isolate, &DispatchToCallbackFor<Signature>::DispatchToCallback,
                                   holder->GetHandle(isolate));
}

}  // namespace host
