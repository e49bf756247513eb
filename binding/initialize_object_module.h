// InitializeObjectModule: the body of a module initialiser whose exports hold one native object.
// It makes a new T, owned by its script wrapper, and sets the wrapper on the exports under
// `key`; the set is not checked. T is a script wrappable made from the isolate or with a default
// constructor. The isolate's thread, inside the module initialiser.
#pragma once

#include <v8.h>

#include <string_view>
#include <type_traits>

#include "platform/script/script_dictionary.h"
#include "platform/script/string_conversion.h"

namespace host {

template <typename T>
void InitializeObjectModule(v8::Local<v8::Object> exports, v8::Local<v8::Context> context,
                            std::string_view key) {
  v8::Isolate* const isolate = context->GetIsolate();
  const script::ScriptDictionary dictionary(isolate, exports);
  T* object = nullptr;
  if constexpr (std::is_constructible_v<T, v8::Isolate*>) {
    object = new T(isolate);
  } else {
    object = new T;
  }
  v8::Local<v8::Object> wrapper;
  if (!object->GetWrapper(isolate).ToLocal(&wrapper)) {
    delete object;
    return;
  }
  const v8::Maybe<bool> set = dictionary.GetHandle()->Set(
      isolate->GetCurrentContext(), script::StringToScript(isolate, key), wrapper);
  static_cast<void>(set);
}

}  // namespace host
