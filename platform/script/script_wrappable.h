// ScriptWrappable: base of native objects that scripts reach through a wrapper made from the
// class's own object template. The wrapper owns the object: it is deleted on the second weak
// pass after the wrapper is collected, or earlier by native code (the wrapper then unwraps to
// null). Wrappers have two internal fields: the class's WrapperTypeInfo address and the
// object, so unwrapping tests the class by address and never reads memory of another class.
// Unwrapping matches the exact class. Isolate's thread only.
//
// Which family a new class joins: this one when native code hands its objects to scripts (a
// module's object, a port, an event, an image): methods bound with ClassTemplateBuilder run
// without a microtasks scope, and a bad argument throws this library's TypeError, which names
// the argument's index. A class that scripts construct with `new`, or that other modules'
// converters must recognise by derivation, derives from the host's WrappableBase instead
// (binding/wrappable_base.h), whose dispatch runs each call in a microtasks scope.
#pragma once

#include <v8.h>

#include <type_traits>

#include "platform/script/aligned_pointer_fields.h"
#include "platform/script/wrapper_ownership.h"
#include "platform/script/wrapper_type_info.h"

namespace script {

class ScriptWrappable {
 public:
  static constexpr int kTypeInfoField = 0;
  static constexpr int kObjectField = 1;
  static constexpr int kFieldCount = 2;

  ScriptWrappable(const ScriptWrappable&) = delete;
  ScriptWrappable& operator=(const ScriptWrappable&) = delete;
  virtual ~ScriptWrappable();

  // The script wrapper, made on first use in the current context; empty when none can be made.
  [[nodiscard]] v8::MaybeLocal<v8::Object> GetWrapper(v8::Isolate* isolate);

  // The object behind `value` when it is a live wrapper of the class of `info`, else null.
  [[nodiscard]] static ScriptWrappable* Unwrap(const WrapperTypeInfo* info,
                                               v8::Local<v8::Value> value);
  // The same for a value known to be an object (a call's holder), inline for the receiver
  // check of every method call.
  [[nodiscard]] static ScriptWrappable* UnwrapObject(const WrapperTypeInfo* info,
                                                     v8::Local<v8::Object> object) {
    if (object->InternalFieldCount() != kFieldCount) return nullptr;
    const AlignedPointerFields fields(object);
    if (fields.Get(kTypeInfoField) != info) return nullptr;
    return static_cast<ScriptWrappable*>(fields.Get(kObjectField));
  }
  // T names its record as `static constexpr script::WrapperTypeInfo kWrapperTypeInfo`.
  template <typename T>
  [[nodiscard]] static T* Unwrap(v8::Local<v8::Value> value) {
    static_assert(std::is_base_of_v<ScriptWrappable, T>);
    return static_cast<T*>(Unwrap(&T::kWrapperTypeInfo, value));
  }
  template <typename T>
  [[nodiscard]] static T* UnwrapObject(v8::Local<v8::Object> object) {
    static_assert(std::is_base_of_v<ScriptWrappable, T>);
    return static_cast<T*>(UnwrapObject(&T::kWrapperTypeInfo, object));
  }

  [[nodiscard]] virtual const WrapperTypeInfo* GetWrapperTypeInfo() const = 0;

 protected:
  ScriptWrappable() = default;

  // Fills the class's object template (made once per isolate); the default adds nothing.
  virtual v8::Local<v8::ObjectTemplate> BuildTemplate(v8::Isolate* isolate,
                                                      v8::Local<v8::ObjectTemplate> templ);
  // The class's type name, also the template's class name.
  [[nodiscard]] virtual const char* TypeName() const;

 private:
  WrapperOwnership ownership_;
};

}  // namespace script
