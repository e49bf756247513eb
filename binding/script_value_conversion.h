// Conversions of script values into the host's native types (URLs, closures that call script
// functions, file-system paths) and of UTF-16 text, times and value trees into script values. All
// run on the isolate's thread inside a handle scope, except that the closures
// ConvertScriptValueToCallback makes may be copied and dropped on any thread and must be run on the
// isolate's thread.
#pragma once

#include <v8.h>

#include <chrono>
#include <string>
#include <string_view>
#include <vector>

#include "binding/ref_counted_global.h"
#include "platform/script/value_converter.h"
#include "platform/tasks/callbacks/repeatable_callback.h"
#include "platform/tasks/files/file_path.h"
#include "platform/tasks/formats/url.h"
#include "platform/tasks/formats/value.h"

namespace host {

// False, `out` untouched, unless the value is a string; an invalid URL text still gives true.
[[nodiscard]] bool ConvertScriptValueToUrl(v8::Isolate* isolate, v8::Local<v8::Value> value,
                                           tasks::Url* out);
// False, `out` untouched, unless the value is a function; otherwise `out` calls it with no
// arguments each time it runs, keeping the function alive while any copy exists.
[[nodiscard]] bool ConvertScriptValueToCallback(v8::Isolate* isolate, v8::Local<v8::Value> value,
                                                tasks::RepeatableClosure* out);
// The body of those closures: calls the function in its creation context, its result and any
// exception ignored. Does nothing when the handle holds no value.
void RunScriptFunction(v8::Isolate* isolate, const RefCountedGlobal& function);
// Null leaves `out` as it is (true); a value whose string form is empty gives the empty path;
// otherwise the value must be a string.
[[nodiscard]] bool ConvertScriptValueToPath(v8::Isolate* isolate, v8::Local<v8::Value> value,
                                            tasks::FilePath* out);

[[nodiscard]] v8::Local<v8::String> WideStringToScript(v8::Isolate* isolate,
                                                       std::u16string_view text);
// Empty when any element cannot be converted.
[[nodiscard]] v8::Local<v8::Array> WideStringVectorToScript(
    v8::Isolate* isolate, const std::vector<std::u16string>& texts);

// A Date of the time (milliseconds since the epoch), or null when the engine makes none.
[[nodiscard]] v8::Local<v8::Value> TimeToScriptDate(v8::Isolate* isolate,
                                                    std::chrono::system_clock::time_point time);
// The value tree as script values: dictionaries become plain objects, lists arrays. Empty only
// when the engine refuses a value (a string too long).
[[nodiscard]] v8::Local<v8::Value> ConvertValueToScript(v8::Isolate* isolate,
                                                        const tasks::Value& value);

}  // namespace host

namespace script {

template <>
struct ValueConverter<tasks::Url> {
  static constexpr ExpectedKind kExpected{"a URL text", "URL texts"};
  static bool FromScript(v8::Isolate* isolate, v8::Local<v8::Value> value, tasks::Url* out) {
    return host::ConvertScriptValueToUrl(isolate, value, out);
  }
  static v8::Local<v8::Value> ToScript(v8::Isolate* isolate, const tasks::Url& url) {
    return StringToScript(isolate, url.spec());
  }
};

template <>
struct ValueConverter<tasks::FilePath> {
  static constexpr ExpectedKind kExpected{"a path", "paths"};
  static bool FromScript(v8::Isolate* isolate, v8::Local<v8::Value> value, tasks::FilePath* out) {
    return host::ConvertScriptValueToPath(isolate, value, out);
  }
  static v8::Local<v8::Value> ToScript(v8::Isolate* isolate, const tasks::FilePath& path) {
    return StringToScript(isolate, path.value());
  }
};

template <>
struct ValueConverter<tasks::RepeatableClosure> {
  static constexpr ExpectedKind kExpected{"a function", "functions"};
  static bool FromScript(v8::Isolate* isolate, v8::Local<v8::Value> value,
                         tasks::RepeatableClosure* out) {
    return host::ConvertScriptValueToCallback(isolate, value, out);
  }
};

}  // namespace script
