// MakeFunctionTemplate: function templates that call a native function or a method of a
// ScriptWrappable class, with its own per-function dispatch. A call converts the receiver
// (methods, or functions bound with kHolderIsFirstArgument) and then each parameter in order;
// the first failure raises the argument-conversion error of the call record (index 0 for the
// receiver, the argument's index otherwise) and the function does not run. Extra arguments
// are ignored. No microtasks scope is opened. Parameters of type v8::Isolate* and
// CallArguments* take no script argument; T* of a ScriptWrappable class unwraps a live wrapper
// of exactly T; every other parameter type goes through its ValueConverter. A result is
// converted with its ValueConverter. Isolate's thread only.
#pragma once

#include <v8.h>

#include <cstdint>
#include <tuple>
#include <type_traits>
#include <utility>

#include "platform/script/call_arguments.h"
#include "platform/script/script_dictionary.h"
#include "platform/script/script_wrappable.h"
#include "platform/script/value_converter.h"

namespace script {

enum InvokerOptions : uint32_t {
  kNoInvokerOptions = 0,
  // The call's holder object supplies the first parameter.
  kHolderIsFirstArgument = 1 << 0,
};

namespace internal {

template <typename P>
struct Argument {
  using Storage = std::decay_t<P>;
  static Storage Make(v8::Isolate*) { return Storage{}; }
  static bool Fetch(CallArguments& args, bool from_holder, Storage* out) {
    if (from_holder)
      return ValueConverter<Storage>::FromScript(args.isolate(), args.GetHolder(), out);
    return args.GetNext(out);
  }
};

template <>
struct Argument<ScriptDictionary> {
  using Storage = ScriptDictionary;
  static Storage Make(v8::Isolate* isolate) { return ScriptDictionary(isolate); }
  static bool Fetch(CallArguments& args, bool, Storage* out) { return args.GetNext(out); }
};

template <>
struct Argument<v8::Isolate*> {
  using Storage = v8::Isolate*;
  static Storage Make(v8::Isolate* isolate) { return isolate; }
  static bool Fetch(CallArguments&, bool, Storage*) { return true; }
};

template <>
struct Argument<CallArguments*> {
  using Storage = CallArguments*;
  static Storage Make(v8::Isolate*) { return nullptr; }
  static bool Fetch(CallArguments& args, bool, Storage* out) {
    *out = &args;
    return true;
  }
};

template <typename T>
requires std::is_base_of_v<ScriptWrappable, T>
struct Argument<T*> {
  using Storage = T*;
  static Storage Make(v8::Isolate*) { return nullptr; }
  static bool Fetch(CallArguments& args, bool from_holder, Storage* out) {
    if (from_holder) {
      *out = ScriptWrappable::UnwrapObject<T>(args.GetHolder());
      return *out != nullptr;
    }
    v8::Local<v8::Value> value;
    if (!args.GetNext(&value)) return false;
    *out = ScriptWrappable::Unwrap<T>(value);
    return *out != nullptr;
  }
};

template <typename P>
using ArgumentOf = Argument<std::remove_cvref_t<P>>;

template <typename Signature>
struct FunctionTraits;

template <typename R, typename... P>
struct FunctionTraits<R (*)(P...)> {
  using Result = R;
  using Receiver = void;
  static constexpr bool kIsMethod = false;
  template <typename F, typename Tuple, size_t... I>
  static R Call(F function, Tuple& values, std::index_sequence<I...>) {
    return function(std::get<I>(values)...);
  }
  using Params = std::tuple<P...>;
};

template <typename R, typename C, typename... P>
struct FunctionTraits<R (C::*)(P...)> {
  using Result = R;
  using Receiver = C;
  static constexpr bool kIsMethod = true;
  template <typename F, typename Tuple, size_t... I>
  static R Call(F method, Tuple& values, std::index_sequence<I...>) {
    return (std::get<0>(values)->*method)(std::get<I + 1>(values)...);
  }
  using Params = std::tuple<C*, P...>;
};

template <typename R, typename C, typename... P>
struct FunctionTraits<R (C::*)(P...) const> : FunctionTraits<R (C::*)(P...)> {
  template <typename F, typename Tuple, size_t... I>
  static R Call(F method, Tuple& values, std::index_sequence<I...>) {
    return (std::get<0>(values)->*method)(std::get<I + 1>(values)...);
  }
};

// Both are inlined into each dispatcher, where the record is known to serve a function call
// and the function is a constant.
template <typename... P, size_t... I>
[[gnu::always_inline]] inline bool FetchAll(CallArguments& args, bool holder_first,
                                            std::tuple<typename ArgumentOf<P>::Storage...>& values,
                                            std::index_sequence<I...>) {
  const auto fetch_one = [&](auto index, auto* storage) {
    using Param = std::tuple_element_t<decltype(index)::value, std::tuple<P...>>;
    if (ArgumentOf<Param>::Fetch(args, holder_first && decltype(index)::value == 0, storage))
      return true;
    args.ThrowError();
    return false;
  };
  return (fetch_one(std::integral_constant<size_t, I>(), &std::get<I>(values)) && ...);
}

template <typename F, typename... P>
[[gnu::always_inline]] inline void Invoke(CallArguments& args, F function, bool holder_first,
                                          std::tuple<P...>*) {
  using Traits = FunctionTraits<F>;
  std::tuple<typename ArgumentOf<P>::Storage...> values{ArgumentOf<P>::Make(args.isolate())...};
  if (!FetchAll<P...>(args, holder_first, values, std::index_sequence_for<P...>())) return;
  constexpr size_t kCallCount = sizeof...(P) - (Traits::kIsMethod ? 1 : 0);
  if constexpr (std::is_void_v<typename Traits::Result>) {
    Traits::Call(function, values, std::make_index_sequence<kCallCount>());
  } else {
    args.Return(Traits::Call(function, values, std::make_index_sequence<kCallCount>()));
  }
}

template <auto Function, bool kHolderFirst>
void DispatchStatic(const v8::FunctionCallbackInfo<v8::Value>& info) {
  using Traits = FunctionTraits<decltype(Function)>;
  CallArguments args(info);
  Invoke(args, Function, kHolderFirst || Traits::kIsMethod,
         static_cast<typename Traits::Params*>(nullptr));
}

template <typename F, bool kHolderFirst>
void DispatchPointer(const v8::FunctionCallbackInfo<v8::Value>& info) {
  using Traits = FunctionTraits<F>;
  CallArguments args(info);
  const F function = reinterpret_cast<F>(info.Data().As<v8::External>()->Value());
  Invoke(args, function, kHolderFirst, static_cast<typename Traits::Params*>(nullptr));
}

}  // namespace internal

// A template for a function or method known at compile time: `MakeFunctionTemplate<&F>(...)`.
template <auto Function>
[[nodiscard]] v8::Local<v8::FunctionTemplate> MakeFunctionTemplate(
    v8::Isolate* isolate, InvokerOptions options = kNoInvokerOptions) {
  const v8::FunctionCallback dispatch = (options & kHolderIsFirstArgument)
                                            ? &internal::DispatchStatic<Function, true>
                                            : &internal::DispatchStatic<Function, false>;
  return v8::FunctionTemplate::New(isolate, dispatch, {}, {}, 0, v8::ConstructorBehavior::kThrow);
}

// A template for a plain function given at run time; the pointer rides in the data value.
template <typename R, typename... P>
[[nodiscard]] v8::Local<v8::FunctionTemplate> MakeFunctionTemplate(
    v8::Isolate* isolate, R (*function)(P...), InvokerOptions options = kNoInvokerOptions) {
  using F = R (*)(P...);
  const v8::FunctionCallback dispatch = (options & kHolderIsFirstArgument)
                                            ? &internal::DispatchPointer<F, true>
                                            : &internal::DispatchPointer<F, false>;
  return v8::FunctionTemplate::New(isolate, dispatch,
                                   v8::External::New(isolate, reinterpret_cast<void*>(function)),
                                   {}, 0, v8::ConstructorBehavior::kThrow);
}

}  // namespace script
