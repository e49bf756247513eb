// ScriptObjectBuilder: builds a new plain object in the current context, one property at a
// time. Every set must succeed (a failure is the engine's out-of-memory state and stops the
// process). A stack value of one call on the isolate's thread.
#pragma once

#include <v8.h>

#include <string_view>

#include "platform/script/value_converter.h"

namespace script {

class ScriptObjectBuilder {
 public:
  explicit ScriptObjectBuilder(v8::Isolate* isolate)
      : isolate_(isolate), object_(v8::Object::New(isolate)) {}

  template <typename T>
  ScriptObjectBuilder& Set(std::string_view key, const T& value) {
    SetValue(key, ValueConverter<T>::ToScript(isolate_, value));
    return *this;
  }

  [[nodiscard]] v8::Local<v8::Object> Build() const { return object_; }

 private:
  void SetValue(std::string_view key, v8::Local<v8::Value> value);

  v8::Isolate* isolate_;
  v8::Local<v8::Object> object_;
};

}  // namespace script
