// What the record converters share: writing a record's properties in order into a new script
// object, skipping any that cannot be written, and reading optional properties, leaving the
// field as it was when the key is absent or does not convert. Isolate's thread, inside a handle
// scope and a context.
#pragma once

#include <v8.h>

#include <string_view>

#include "binding/script_dictionary_access.h"
#include "binding/wrappable_base.h"
#include "platform/script/script_dictionary.h"
#include "platform/script/string_conversion.h"
#include "platform/tasks/formats/url.h"

namespace host::records {

// The names every converter of a record uses; a converter takes them with `using namespace
// records`.
using script::ScriptDictionary;
using v8::Isolate;
using v8::Local;
using v8::Value;

template <typename T>
void Put(const script::ScriptDictionary& dictionary, std::string_view key, const T& value) {
  static_cast<void>(ScriptDictionarySetValue(dictionary, key, value));
}

inline void PutValue(const script::ScriptDictionary& dictionary, std::string_view key,
                     v8::Local<v8::Value> value) {
  if (value.IsEmpty()) return;
  static_cast<void>(ScriptDictionarySetValue(dictionary, key, value));
}

[[nodiscard]] inline v8::Local<v8::Value> Finish(v8::Isolate* isolate,
                                                 const script::ScriptDictionary& dictionary) {
  v8::Local<v8::Value> result;
  return DictionaryToScript(&result, isolate, dictionary);
}

[[nodiscard]] inline v8::Local<v8::Value> UrlText(v8::Isolate* isolate, const tasks::Url& url) {
  return script::StringToScript(isolate, url.spec());
}

// False when `value` is no object.
[[nodiscard]] inline bool ToDictionary(v8::Isolate* isolate, v8::Local<v8::Value> value,
                                       script::ScriptDictionary* out) {
  return script::ConvertFromScript(isolate, value, out);
}

// The wrapped native object under `key`, when there is one.
inline void GetWrapped(const script::ScriptDictionary& dictionary, std::string_view key,
                       WrappableBase** out) {
  v8::Local<v8::Value> value;
  if (!ScriptDictionaryGet(dictionary, key, &value)) return;
  if (WrappableBase* object = WrappableBase::FromWrapper(dictionary.isolate(), value)) {
    *out = object;
  }
}

template <typename T>
void GetOptional(const script::ScriptDictionary& dictionary, std::string_view key, T* out) {
  static_cast<void>(ScriptDictionaryGet(dictionary, key, out));
}

}  // namespace host::records
