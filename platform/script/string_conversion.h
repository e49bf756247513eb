// Conversions between native text and script strings. Every function runs on the thread that
// owns the isolate, inside a handle scope. Conversions to script strings give an empty handle
// only when the engine refuses the string (too long); conversions from script values fail,
// with the output untouched, unless the value is a script string.
#pragma once

#include <v8.h>

#include <string>
#include <string_view>

namespace script {

// A normal script string holding exactly the given UTF-8 bytes (no terminating NUL needed).
[[nodiscard]] v8::Local<v8::String> StringToScript(v8::Isolate* isolate, std::string_view utf8);
// The same as an internalised string, the form used for property names.
[[nodiscard]] v8::Local<v8::String> StringToPropertyName(v8::Isolate* isolate,
                                                         std::string_view utf8);
// A script string holding exactly the given UTF-16 code units.
[[nodiscard]] v8::Local<v8::String> String16ToScript(v8::Isolate* isolate,
                                                     std::u16string_view utf16);

[[nodiscard]] bool ScriptStringToUtf8(v8::Isolate* isolate, v8::Local<v8::Value> value,
                                      std::string* out);
[[nodiscard]] bool ScriptStringToUtf16(v8::Isolate* isolate, v8::Local<v8::Value> value,
                                       std::u16string* out);

}  // namespace script
