// WrappableBase: base of natively implemented script classes that scripts construct with
// `new`. The wrapper keeps the object's address in its single internal field and owns the
// object: it is deleted on the second weak pass after the wrapper is collected. Deleting the
// object first clears the field, and the wrapper then counts as destroyed. Each class names
// its WrappableClass record, so that a script value unwraps only to an object of that class
// or one derived from it. Isolate's thread only.
//
// Which family a new class joins: this one when scripts construct it with `new`, or when
// other modules' converters must find it from a script value (their receiver check tests the
// class record and derivation). Its methods go through CreateFunctionTemplate: each call runs
// in a microtasks scope, and a destroyed or foreign receiver gets the one shared
// destroyed-object TypeError. A class that native code only hands out (a module's object, a
// port, an event, an image) derives from script::ScriptWrappable instead
// (platform/script/script_wrappable.h), which binds through the script-binding library's own
// templates, takes no microtasks scope and reports the library's argument errors.
#pragma once

#include <v8.h>

#include <type_traits>

#include "binding/wrappable_class.h"
#include "platform/script/call_arguments.h"
#include "platform/script/wrapper_ownership.h"

namespace host {

class WrappableBase {
 public:
  // The method a wrapper may define to finish its set-up; called by InitWith.
  static constexpr char kInitMethodName[] = "_init";

  WrappableBase(const WrappableBase&) = delete;
  WrappableBase& operator=(const WrappableBase&) = delete;
  virtual ~WrappableBase();

  // The record of the most derived class.
  [[nodiscard]] virtual const WrappableClass* GetWrappableClass() const = 0;

  // Binds this object to `wrapper`, once; then runs the wrapper's init method, if it has one.
  virtual void InitWith(v8::Isolate* isolate, v8::Local<v8::Object> wrapper);
  // InitWith on the call's holder object (the object a construct call makes).
  void InitWithArgs(script::CallArguments* args);

  // The wrapper; empty before InitWith and once the wrapper is being collected.
  [[nodiscard]] v8::Local<v8::Object> GetWrapper() const { return ownership_.Get(); }
  [[nodiscard]] v8::Isolate* isolate() const { return isolate_; }

  // The live object behind a wrapper with exactly one internal field, else null (also for
  // destroyed wrappers and for objects of other kinds that happen to have one field).
  [[nodiscard]] static WrappableBase* FromWrapper(v8::Isolate* isolate, v8::Local<v8::Value> value);
  // The same for a value known to be an object (a call's holder), inline for the receiver of
  // every method call.
  [[nodiscard]] static WrappableBase* FromWrapperObject(v8::Local<v8::Object> object) {
    if (object->InternalFieldCount() != 1) return nullptr;
    auto* candidate = static_cast<WrappableBase*>(object->GetAlignedPointerFromInternalField(0));
    return candidate != nullptr && IsLive(candidate) ? candidate : nullptr;
  }
  // FromWrapper and FromWrapperObject, and null unless the object is a T (or derives from T).
  // T names its record as `static constexpr host::WrappableClass kWrappableClass`.
  template <typename T>
  [[nodiscard]] static T* FromWrapperAs(v8::Isolate* isolate, v8::Local<v8::Value> value) {
    return As<T>(FromWrapper(isolate, value));
  }
  template <typename T>
  [[nodiscard]] static T* FromWrapperObjectAs(v8::Local<v8::Object> object) {
    return As<T>(FromWrapperObject(object));
  }

  // True for objects without internal fields and for wrappers whose object is gone.
  [[nodiscard]] static bool IsDestroyed(v8::Local<v8::Object> object) {
    return object->InternalFieldCount() == 0 ||
           object->GetAlignedPointerFromInternalField(0) == nullptr;
  }

 protected:
  WrappableBase() = default;

 private:
  template <typename T>
  [[nodiscard]] static T* As(WrappableBase* object) {
    static_assert(std::is_base_of_v<WrappableBase, T>);
    if (object == nullptr || !object->GetWrappableClass()->IsOrDerivesFrom(&T::kWrappableClass))
      return nullptr;
    return static_cast<T*>(object);
  }
  // Whether a field value is an object bound to a wrapper on this thread.
  [[nodiscard]] static bool IsLive(const WrappableBase* candidate);

  v8::Isolate* isolate_ = nullptr;
  script::WrapperOwnership ownership_;
};

}  // namespace host
