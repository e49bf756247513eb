// ArgumentHolder<P>: one parameter of a bound call, obtained while the dispatcher builds it: the
// engine isolate, an ErrorThrower or the call record (no script argument taken; the receiver
// check of UnwrapReceiverOrThrow applies), a native object of a WrappableBase or ScriptWrappable
// class, or any other value through its converter. A holder that cannot obtain its value throws
// at once and stays not ok. A method's receiver must be a live object of the parameter's class
// (or a derived one); anything else gets the shared destroyed-object TypeError and is never cast.
// On the stack of one dispatch.
#pragma once

#include <v8.h>

#include <cstdint>
#include <type_traits>

#include "binding/callback_holder.h"
#include "binding/destroyed_object_message.h"
#include "binding/error_thrower.h"
#include "binding/unwrap_receiver_or_throw.h"
#include "binding/wrappable_base.h"
#include "platform/script/call_arguments.h"
#include "platform/script/script_dictionary.h"
#include "platform/script/script_wrappable.h"

namespace host {

namespace internal {

template <typename T>
struct ArgumentKind {
  using Storage = T;
  static Storage Make(v8::Isolate*) { return Storage{}; }
  static bool Obtain(script::CallArguments& args, bool from_holder, Storage* out) {
    if (from_holder)
      return script::ValueConverter<T>::FromScript(args.isolate(), args.GetHolder(), out);
    return args.GetNext(out);
  }
};

template <>
struct ArgumentKind<script::ScriptDictionary> {
  using Storage = script::ScriptDictionary;
  static Storage Make(v8::Isolate* isolate) { return script::ScriptDictionary(isolate); }
  static bool Obtain(script::CallArguments& args, bool, Storage* out) {
    return args.GetNextDictionary(out);
  }
};

template <typename T>
concept NativeObjectPointer = std::is_pointer_v<T> &&
    (std::is_base_of_v<WrappableBase, std::remove_pointer_t<T>> ||
     std::is_base_of_v<script::ScriptWrappable, std::remove_pointer_t<T>>);

// Native objects, from the receiver when it supplies the parameter, else from the next
// argument: null unless the value is a live object of the class (or, for WrappableBase
// classes, of a class derived from it).
template <typename T>
requires NativeObjectPointer<T*>
struct ArgumentKind<T*> {
  using Storage = T*;
  static Storage Make(v8::Isolate*) { return nullptr; }
  static bool Obtain(script::CallArguments& args, bool from_holder, Storage* out) {
    if (from_holder) {
      // The engine hands the holder over as an object.
      if constexpr (std::is_base_of_v<WrappableBase, T>) {
        *out = WrappableBase::FromWrapperObjectAs<T>(args.GetHolder());
      } else {
        *out = script::ScriptWrappable::UnwrapObject<T>(args.GetHolder());
      }
      return *out != nullptr;
    }
    v8::Local<v8::Value> value;
    if (!args.GetNext(&value)) return false;
    if constexpr (std::is_base_of_v<WrappableBase, T>) {
      *out = WrappableBase::FromWrapperAs<T>(args.isolate(), value);
    } else {
      *out = script::ScriptWrappable::Unwrap<T>(value);
    }
    return *out != nullptr;
  }
};

// Kinds that take no script argument: only the receiver check can fail them.
template <typename T>
struct ReceiverCheckedKind {
  using Storage = T;
  static constexpr bool kTakesNoArgument = true;
};

template <>
struct ArgumentKind<v8::Isolate*> : ReceiverCheckedKind<v8::Isolate*> {
  static Storage Make(v8::Isolate* isolate) { return isolate; }
  static void Fill(script::CallArguments&, Storage*) {}
};

template <>
struct ArgumentKind<ErrorThrower> : ReceiverCheckedKind<ErrorThrower> {
  static Storage Make(v8::Isolate*) { return ErrorThrower(); }
  static void Fill(script::CallArguments& args, Storage* out) {
    *out = ErrorThrower(args.isolate());
  }
};

template <>
struct ArgumentKind<script::CallArguments*> : ReceiverCheckedKind<script::CallArguments*> {
  static Storage Make(v8::Isolate*) { return nullptr; }
  static void Fill(script::CallArguments& args, Storage* out) { *out = &args; }
};

template <typename K>
concept TakesNoArgument = K::kTakesNoArgument;

}  // namespace internal

template <typename P>
class ArgumentHolder {
 public:
  using Kind = internal::ArgumentKind<std::remove_cvref_t<P>>;
  using Storage = typename Kind::Storage;

  ArgumentHolder(script::CallArguments& args, bool receiver_first)
      : value_(Kind::Make(args.isolate())) {
    if constexpr (internal::TakesNoArgument<Kind>) {
      UnwrappedReceiver receiver;
      if (!UnwrapReceiverOrThrow(receiver, args,
                                 receiver_first ? uint32_t{HolderIsFirstArgument} : uint32_t{0})
               .ok)
        return;
      Kind::Fill(args, &value_);
      ok_ = true;
    } else {
      // A native object's own unwrapping already refuses a destroyed receiver.
      if constexpr (!internal::NativeObjectPointer<std::remove_cvref_t<P>>) {
        if (receiver_first && !ReceiverIsLive(args)) return;
      }
      ok_ = Kind::Obtain(args, receiver_first, &value_);
      if (ok_) return;
      if constexpr (internal::NativeObjectPointer<std::remove_cvref_t<P>>) {
        // A receiver of another class gets the same error as a destroyed one.
        if (receiver_first) {
          args.ThrowTypeError(kDestroyedObjectMessage);
          return;
        }
      }
      args.ThrowError();
    }
  }

  [[nodiscard]] bool ok() const { return ok_; }
  [[nodiscard]] Storage& value() { return value_; }

 private:
  static bool ReceiverIsLive(script::CallArguments& args) {
    const v8::Local<v8::Object> holder = args.GetHolder();
    if (!WrappableBase::IsDestroyed(holder)) return true;
    args.ThrowTypeError(kDestroyedObjectMessage);
    return false;
  }

  Storage value_;
  bool ok_ = false;
};

}  // namespace host
