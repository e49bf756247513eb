/*
 * Gives access to the script object behind a ScriptDictionary and sets hidden flags on it. The two
 * conversion functions deliver the same handle through `out` and as the return value, so a caller
 * can chain a call on it or keep it for later.
 */
#include "binding/script_dictionary_access.h"

namespace host {

using v8::Local;
using v8::Value;

Local<Value> DictionaryToScript(Local<Value>* out, v8::Isolate* isolate,
                                const script::ScriptDictionary& dictionary) {
  const script::ScriptDictionary copy = dictionary;
  *out = script::ValueConverter<script::ScriptDictionary>::ToScript(isolate, copy);
  return *out;
}

Local<Value> ConvertDictionaryToScript(Local<Value>* out, v8::Isolate*,
                                       const script::ScriptDictionary& dictionary) {
  const script::ScriptDictionary copy = dictionary;
  return DictionaryToScript(out, copy.isolate(), copy);
}

bool ScriptDictionarySetPrivateBool(const script::ScriptDictionary& dictionary, const char* key,
                                    size_t key_length, bool value) {
  if (dictionary.GetHandle().IsEmpty()) return false;
  v8::Isolate* isolate = dictionary.isolate();
  const Local<v8::Boolean> flag = v8::Boolean::New(isolate, value);
  const Local<v8::Context> context = isolate->GetCurrentContext();
  // ForApi gives the same private key for the same name throughout an isolate, so a later lookup
  // by that name finds the flag.
  const Local<v8::Private> name = v8::Private::ForApi(
      isolate, script::StringToScript(isolate, std::string_view(key, key_length)));
  return dictionary.GetHandle()->SetPrivate(context, name, flag).FromMaybe(false);
}

}  // namespace host
