// The bound state behind RunOnceCallback and RepeatableCallback: the functor and the bound
// arguments, type-erased behind one virtual Run. Internal to the callback headers; use the
// Bind functions of bind.h instead.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <tuple>
#include <type_traits>
#include <utility>

#include "platform/tasks/callbacks/callback_run_frame.h"
#include "platform/tasks/callbacks/weak_pointer.h"

namespace tasks::internal {

template <typename... T>
struct TypeList {};

template <std::size_t N, typename List>
struct DropTypes;

template <typename... T>
struct DropTypes<0, TypeList<T...>> {
  using Type = TypeList<T...>;
};

// Peels one leading type per step: dropping 2 from <int, char, bool> goes through <char, bool>
// with 1 left and ends at <bool> with 0. Without the N > 0 constraint, a count of zero on a
// non-empty list would match both specializations equally well. Dropping more types than there are
// finds no definition and fails to compile.
template <std::size_t N, typename Head, typename... Tail>
requires(N > 0) struct DropTypes<N, TypeList<Head, Tail...>> {
  using Type = typename DropTypes<N - 1, TypeList<Tail...>>::Type;
};

template <typename Result, typename List>
struct MakeSignature;

template <typename Result, typename... Params>
struct MakeSignature<Result, TypeList<Params...>> {
  using Type = Result(Params...);
};

// What can be bound: function pointers, member function pointers (the receiver becomes the
// first parameter) and objects with one non-template call operator.
template <typename F>
struct FunctorTraits;

template <typename R, typename... A>
struct FunctorTraits<R (*)(A...)> {
  using Result = R;
  using Params = TypeList<A...>;
  static constexpr bool kIsMethod = false;
};

// Since C++17 noexcept is part of a function's type, so such a pointer does not match the plain
// specialization and needs this forwarding one.
template <typename R, typename... A>
struct FunctorTraits<R (*)(A...) noexcept> : FunctorTraits<R (*)(A...)> {};

// The receiver counts as a parameter: for void (C::*)(int), binding one argument leaves void(int),
// and binding none leaves void(C*, int).
template <typename R, typename C, typename... A>
struct FunctorTraits<R (C::*)(A...)> {
  using Result = R;
  using Params = TypeList<C*, A...>;
  static constexpr bool kIsMethod = true;
};

template <typename R, typename C, typename... A>
struct FunctorTraits<R (C::*)(A...) const> {
  using Result = R;
  using Params = TypeList<const C*, A...>;
  static constexpr bool kIsMethod = true;
};

template <typename R, typename C, typename... A>
struct FunctorTraits<R (C::*)(A...) noexcept> : FunctorTraits<R (C::*)(A...)> {};

template <typename R, typename C, typename... A>
struct FunctorTraits<R (C::*)(A...) const noexcept> : FunctorTraits<R (C::*)(A...) const> {};

template <typename CallOperator>
struct CallOperatorTraits;

// Unlike the method traits above, C is left out of the parameters, because the functor object
// itself supplies the receiver.
template <typename R, typename C, typename... A>
struct CallOperatorTraits<R (C::*)(A...)> {
  using Result = R;
  using Params = TypeList<A...>;
};

template <typename R, typename C, typename... A>
struct CallOperatorTraits<R (C::*)(A...) const> : CallOperatorTraits<R (C::*)(A...)> {};

template <typename R, typename C, typename... A>
struct CallOperatorTraits<R (C::*)(A...) noexcept> : CallOperatorTraits<R (C::*)(A...)> {};

template <typename R, typename C, typename... A>
struct CallOperatorTraits<R (C::*)(A...) const noexcept> : CallOperatorTraits<R (C::*)(A...)> {};

// Taking the address of operator() is well-formed only when it names a single function. Generic
// lambdas and overloaded call operators therefore fall through to the undefined primary template
// and do not compile.
template <typename F>
requires requires { &F::operator(); }
struct FunctorTraits<F> : CallOperatorTraits<decltype(&F::operator())> {
  static constexpr bool kIsMethod = false;
};

// The signature left after binding `bound_count` leading parameters of F.
template <typename F, std::size_t bound_count>
using UnboundSignature = typename MakeSignature<
    typename FunctorTraits<F>::Result,
    typename DropTypes<bound_count, typename FunctorTraits<F>::Params>::Type>::Type;

template <typename T>
struct IsWeakPointer : std::false_type {};

template <typename T>
struct IsWeakPointer<WeakPointer<T>> : std::true_type {};

// True only for a member function pointer whose first bound argument is a WeakPointer. A weak
// pointer bound in another position, or to a lambda, is passed along like any other argument and
// never cancels the run. The empty case must be split off with if constexpr, since element 0 of an
// empty tuple does not compile.
template <typename F, typename... Bound>
constexpr bool HasWeakReceiver() {
  if constexpr (sizeof...(Bound) == 0) {
    return false;
  } else {
    using First = std::tuple_element_t<0, std::tuple<Bound...>>;
    return FunctorTraits<F>::kIsMethod && IsWeakPointer<First>::value;
  }
}

template <typename Signature>
class CallbackState;

template <typename R, typename... Args>
class CallbackState<R(Args...)> {
 public:
  CallbackState() = default;
  CallbackState(const CallbackState&) = delete;
  CallbackState& operator=(const CallbackState&) = delete;
  // Must be virtual: the run-once callback holds its state as a unique_ptr to this base and
  // destroys the functor and bound arguments through it.
  virtual ~CallbackState() = default;

  // A run-once state moves its bound arguments into the call; a repeatable one lends them.
  virtual R Run(Args&&... args) = 0;
  // True when the bound receiver is a weak pointer that has become invalid.
  [[nodiscard]] virtual bool IsCancelled() const = 0;
};

enum class BoundUse { kOnce, kRepeatable };

template <BoundUse use, typename Signature, typename F, typename... Bound>
class BoundState;

// Stores the functor and decayed arguments; `use` decides at compile time whether a run moves them
// out or lends them.
template <BoundUse use, typename R, typename... Args, typename F, typename... Bound>
class BoundState<use, R(Args...), F, Bound...> final : public CallbackState<R(Args...)> {
 public:
  static constexpr bool kWeakReceiver = HasWeakReceiver<F, Bound...>();
  static_assert(!kWeakReceiver || std::is_void_v<R>,
                "a callback bound to a weak pointer may not run, so it cannot return a value");

  // G and B are deduced apart from F and Bound, so an lvalue is copied into its stored value and
  // an rvalue is moved.
  template <typename G, typename... B>
  explicit BoundState(G&& functor, B&&... bound)
      : functor_(std::forward<G>(functor)), bound_(std::forward<B>(bound)...) {}

  R Run(Args&&... args) override {
    return Invoke(std::index_sequence_for<Bound...>(), std::forward<Args>(args)...);
  }

  [[nodiscard]] bool IsCancelled() const override {
    if constexpr (kWeakReceiver) {
      return !std::get<0>(bound_).IsValid();
    } else {
      return false;
    }
  }

 private:
  // A run-once state yields an rvalue, which lets move-only arguments reach by-value parameters. A
  // repeatable state yields an lvalue: by-value parameters get a copy on each run, and a parameter
  // taken by non-const reference sees the stored object itself, so changes last into later runs.
  template <std::size_t I>
  decltype(auto) BoundArgument() {
    if constexpr (use == BoundUse::kOnce) {
      return std::move(std::get<I>(bound_));
    } else {
      return (std::get<I>(bound_));
    }
  }

  decltype(auto) Functor() {
    if constexpr (use == BoundUse::kOnce) {
      return std::move(functor_);
    } else {
      // The parentheses make decltype(auto) deduce F&; without them it would be F, and each run
      // would call a copy of the functor.
      return (functor_);
    }
  }

  template <std::size_t... I>
  R Invoke(std::index_sequence<I...>, Args&&... args) {
    if constexpr (kWeakReceiver) {
      // The sequence is one shorter because the receiver is handled apart. With three bound
      // arguments it is 0, 1, which I + 1 below turns into tuple elements 1 and 2.
      return InvokeOnWeakReceiver(std::make_index_sequence<sizeof...(Bound) - 1>(),
                                  std::forward<Args>(args)...);
    } else {
      return std::invoke(Functor(), BoundArgument<I>()..., std::forward<Args>(args)...);
    }
  }

  template <std::size_t... I>
  void InvokeOnWeakReceiver(std::index_sequence<I...>, Args&&... args) {
    // Resolved once into a plain pointer that is null if the weak pointer is invalid; the method
    // is then called on that pointer. When it is null, the remaining bound arguments stay unmoved
    // until the state is destroyed.
    auto* receiver = std::get<0>(bound_).get();
    if (receiver == nullptr) return;
    std::invoke(Functor(), receiver, BoundArgument<I + 1>()..., std::forward<Args>(args)...);
  }

  F functor_;
  std::tuple<Bound...> bound_;
};

// Lets a run-once callback be made from a repeatable one: the shared state is run, never
// consumed, because other copies may still use it.
template <typename Signature>
class SharedStateAdapter;

template <typename R, typename... Args>
class SharedStateAdapter<R(Args...)> final : public CallbackState<R(Args...)> {
 public:
  explicit SharedStateAdapter(std::shared_ptr<CallbackState<R(Args...)>> shared)
      : shared_(std::move(shared)) {}
  // The shared state may be running on this thread when the adapter goes away. Releasing through
  // the frames defers destruction to the end of that run instead of pulling the state out from
  // under it.
  ~SharedStateAdapter() override { CallbackRunFrame::Release(std::move(shared_)); }

  // Opens no frame of its own: RunOnceCallback::Run keeps this adapter in a local until the call
  // returns, and the adapter keeps its reference that long.
  R Run(Args&&... args) override { return shared_->Run(std::forward<Args>(args)...); }
  [[nodiscard]] bool IsCancelled() const override { return shared_->IsCancelled(); }

 private:
  std::shared_ptr<CallbackState<R(Args...)>> shared_;
};

}  // namespace tasks::internal
