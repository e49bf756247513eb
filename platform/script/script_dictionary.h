// ScriptDictionary: a script object with its isolate, read and written key by key with typed
// values. A value on the stack of one call (it holds a local handle): copies refer to the
// same object. Made from an isolate alone it has no object until one is assigned. Isolate's
// thread only, inside a handle scope.
#pragma once

#include <v8.h>

#include <string_view>

#include "platform/script/string_conversion.h"
#include "platform/script/value_converter.h"

namespace script {

class ScriptDictionary {
 public:
  explicit ScriptDictionary(v8::Isolate* isolate) : isolate_(isolate) {}
  ScriptDictionary(v8::Isolate* isolate, v8::Local<v8::Object> object)
      : isolate_(isolate), object_(object) {}

  // A dictionary of a new plain object in the current context.
  [[nodiscard]] static ScriptDictionary CreateEmpty(v8::Isolate* isolate) {
    return ScriptDictionary(isolate, v8::Object::New(isolate));
  }

  [[nodiscard]] v8::Isolate* isolate() const { return isolate_; }
  [[nodiscard]] v8::Local<v8::Object> GetHandle() const { return object_; }

  // False, `out` untouched, when the key is absent, its read throws or its value does not
  // convert.
  template <typename T>
  [[nodiscard]] bool Get(std::string_view key, T* out) const {
    if (object_.IsEmpty()) return false;
    const v8::Local<v8::Context> context = isolate_->GetCurrentContext();
    v8::Local<v8::Value> value;
    if (!object_->Get(context, StringToPropertyName(isolate_, key)).ToLocal(&value)) return false;
    return ValueConverter<T>::FromScript(isolate_, value, out);
  }

  // False when the value does not convert or the engine refuses the set.
  template <typename T>
  [[nodiscard]] bool Set(std::string_view key, const T& value) const {
    if (object_.IsEmpty()) return false;
    const v8::Local<v8::Value> converted = ValueConverter<T>::ToScript(isolate_, value);
    if (converted.IsEmpty()) return false;
    return object_
        ->Set(isolate_->GetCurrentContext(), StringToPropertyName(isolate_, key), converted)
        .FromMaybe(false);
  }

 private:
  v8::Isolate* isolate_;
  v8::Local<v8::Object> object_;
};

template <>
struct ValueConverter<ScriptDictionary> {
  static constexpr ExpectedKind kExpected{"an object", "objects"};
  static bool FromScript(v8::Isolate* isolate, v8::Local<v8::Value> value, ScriptDictionary* out) {
    if (value.IsEmpty() || !value->IsObject()) return false;
    *out = ScriptDictionary(isolate, value.As<v8::Object>());
    return true;
  }
  static v8::Local<v8::Value> ToScript(v8::Isolate*, const ScriptDictionary& dictionary) {
    return dictionary.GetHandle();
  }
};

}  // namespace script
