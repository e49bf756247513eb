// Reading and writing script option objects key by key through ScriptDictionary: a get leaves
// the caller's default when the key is absent or its value does not convert; engine exceptions
// (getters, setters, proxies) make the operation false and stay pending for the script. Keys
// given as text are made into normal script strings afresh at each call. Isolate's thread only,
// inside the caller's handle scope.
#pragma once

#include <v8.h>

#include <cstddef>
#include <string>
#include <string_view>

#include "binding/script_value_conversion.h"
#include "platform/script/function_template.h"
#include "platform/script/script_dictionary.h"
#include "platform/script/string_conversion.h"
#include "platform/script/value_converter.h"
#include "platform/tasks/files/file_path.h"

namespace host {

v8::Local<v8::Value> DictionaryToScript(v8::Local<v8::Value>* out, v8::Isolate* isolate,
                                        const script::ScriptDictionary& dictionary);
// The same; the isolate argument is not used.
v8::Local<v8::Value> ConvertDictionaryToScript(v8::Local<v8::Value>* out, v8::Isolate* isolate,
                                               const script::ScriptDictionary& dictionary);

// The same with a name the caller made (and may keep).
template <typename T>
[[nodiscard]] bool ScriptDictionaryGet(const script::ScriptDictionary& dictionary,
                                       v8::Local<v8::String> name, T* out) {
  v8::Isolate* isolate = dictionary.isolate();
  if (dictionary.GetHandle().IsEmpty()) return false;
  const v8::Local<v8::Context> context = isolate->GetCurrentContext();
  v8::Local<v8::Value> object;
  if (!DictionaryToScript(&object, isolate, dictionary)
           .As<v8::Object>()
           ->Has(context, name)
           .FromMaybe(false))
    return false;
  v8::Local<v8::Value> value;
  if (!DictionaryToScript(&object, isolate, dictionary)
           .As<v8::Object>()
           ->Get(context, name)
           .ToLocal(&value))
    return false;
  return script::ValueConverter<T>::FromScript(isolate, value, out);
}

template <typename T>
[[nodiscard]] bool ScriptDictionaryGet(const script::ScriptDictionary& dictionary,
                                       std::string_view key, T* out) {
  if (dictionary.GetHandle().IsEmpty()) return false;
  return ScriptDictionaryGet(dictionary, script::StringToScript(dictionary.isolate(), key), out);
}

template <typename T>
[[nodiscard]] bool ScriptDictionarySetValue(const script::ScriptDictionary& dictionary,
                                            std::string_view key, const T& value) {
  v8::Isolate* isolate = dictionary.isolate();
  const v8::Local<v8::Value> converted = script::ValueConverter<T>::ToScript(isolate, value);
  if (converted.IsEmpty() || dictionary.GetHandle().IsEmpty()) return false;
  v8::Local<v8::Value> object;
  DictionaryToScript(&object, isolate, dictionary);
  const v8::Local<v8::String> name = script::StringToScript(isolate, key);
  return object.As<v8::Object>()
      ->Set(isolate->GetCurrentContext(), name, converted)
      .FromMaybe(false);
}

[[nodiscard]] inline bool ScriptDictionaryGetString(const script::ScriptDictionary& dictionary,
                                                    std::string_view key, std::string* out) {
  return ScriptDictionaryGet(dictionary, key, out);
}
[[nodiscard]] inline bool ScriptDictionaryGetPath(const script::ScriptDictionary& dictionary,
                                                  std::string_view key, tasks::FilePath* out) {
  return ScriptDictionaryGet(dictionary, key, out);
}
[[nodiscard]] inline bool ScriptDictionarySetBool(const script::ScriptDictionary& dictionary,
                                                  std::string_view key, bool value) {
  return ScriptDictionarySetValue(dictionary, key, value);
}

// A hidden marker under the isolate's private key of that name; scripts cannot see it.
[[nodiscard]] bool ScriptDictionarySetPrivateBool(const script::ScriptDictionary& dictionary,
                                                  const char* key, size_t key_length, bool value);

// A plain function (the receiver is not its first argument) under the key.
template <typename R, typename... A>
[[nodiscard]] bool ScriptDictionarySetMethod(const script::ScriptDictionary& dictionary,
                                             const char* key, size_t key_length,
                                             R (*function)(A...)) {
  if (dictionary.GetHandle().IsEmpty()) return false;
  v8::Isolate* isolate = dictionary.isolate();
  const v8::Local<v8::Context> context = isolate->GetCurrentContext();
  const v8::Local<v8::FunctionTemplate> templ =
      script::MakeFunctionTemplate(isolate, function, script::kNoInvokerOptions);
  v8::Local<v8::Value> object;
  DictionaryToScript(&object, isolate, dictionary);
  const v8::Local<v8::Function> instance = templ->GetFunction(context).ToLocalChecked();
  return object.As<v8::Object>()
      ->Set(context, script::StringToScript(isolate, std::string_view(key, key_length)), instance)
      .FromMaybe(false);
}

}  // namespace host
