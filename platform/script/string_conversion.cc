/*
 * Converts strings between native UTF-8 or UTF-16 and the engine. Conversions to script return an
 * empty handle on failure, so callers must test the result before using it. Conversions from
 * script accept only string values, without coercing others, and write the output only on success.
 */
#include "platform/script/string_conversion.h"

#include <limits>

namespace script {

using v8::Isolate;
using v8::Local;
using v8::NewStringType;
using v8::String;
using v8::Value;

namespace {

Local<String> FromUtf8(Isolate* isolate, std::string_view utf8, NewStringType type) {
  // The engine takes the length as an int, so a larger size would be changed by the cast. Shorter
  // text can still exceed the engine's own limit, which also ends in an empty handle.
  if (utf8.size() > static_cast<size_t>(std::numeric_limits<int>::max())) return {};
  return String::NewFromUtf8(isolate, utf8.data(), type, static_cast<int>(utf8.size()))
      .FromMaybe(Local<String>());
}

}  // namespace

Local<String> StringToScript(Isolate* isolate, std::string_view utf8) {
  return FromUtf8(isolate, utf8, NewStringType::kNormal);
}

// Internalized strings are shared by content within the isolate, which suits property keys that
// are looked up repeatedly.
Local<String> StringToPropertyName(Isolate* isolate, std::string_view utf8) {
  return FromUtf8(isolate, utf8, NewStringType::kInternalized);
}

Local<String> String16ToScript(Isolate* isolate, std::u16string_view utf16) {
  if (utf16.size() > static_cast<size_t>(std::numeric_limits<int>::max())) return {};
  return String::NewFromTwoByte(isolate, reinterpret_cast<const uint16_t*>(utf16.data()),
                                NewStringType::kNormal, static_cast<int>(utf16.size()))
      .FromMaybe(Local<String>());
}

bool ScriptStringToUtf8(Isolate* isolate, Local<Value> value, std::string* out) {
  if (value.IsEmpty() || !value->IsString()) return false;
  const Local<String> text = value.As<String>();
  // Utf8Length counts bytes, not characters: "é" is one UTF-16 unit but needs 2 bytes. The buffer
  // has exactly that size, so the write must not add a terminator.
  std::string result(static_cast<size_t>(text->Utf8Length(isolate)), '\0');
  // A lone surrogate has no valid UTF-8 form and becomes U+FFFD, which takes 3 bytes.
  text->WriteUtf8(isolate, result.data(), static_cast<int>(result.size()), nullptr,
                  String::NO_NULL_TERMINATION | String::REPLACE_INVALID_UTF8);
  *out = std::move(result);
  return true;
}

bool ScriptStringToUtf16(Isolate* isolate, Local<Value> value, std::u16string* out) {
  if (value.IsEmpty() || !value->IsString()) return false;
  const Local<String> text = value.As<String>();
  // Length counts UTF-16 units, so a character outside the basic plane takes 2. Units are copied
  // as they are, lone surrogates included.
  std::u16string result(static_cast<size_t>(text->Length()), u'\0');
  text->Write(isolate, reinterpret_cast<uint16_t*>(result.data()), 0,
              static_cast<int>(result.size()), String::NO_NULL_TERMINATION);
  *out = std::move(result);
  return true;
}

}  // namespace script
