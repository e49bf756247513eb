// InitializeObjectModule: the body of a module initialiser whose exports hold one native object.
// It makes a new T, owned by its script wrapper, and sets the wrapper on the exports under
// `key`; the set is not checked. T is a script wrappable with a default constructor. The
// isolate's thread, inside the module initialiser.
#pragma once

#include <v8.h>

#include <string_view>

#include "platform/script/script_dictionary.h"
#include "platform/script/string_conversion.h"

namespace host {

template <typename T>
void InitializeObjectModule(v8::Local<v8::Object> exports, v8::Local<v8::Context> context,
                            std::string_view key) {
  v8::Isolate* const isolate = context->GetIsolate();
  const script::ScriptDictionary dictionary(isolate, exports);
  auto* object = new T;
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
