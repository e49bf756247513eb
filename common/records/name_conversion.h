// Enumeration values to their script names and back. A value outside an enumeration's cases
// gives its default name; name readers fail, `out` untouched, on a name they do not know.
// Isolate's thread, inside a handle scope and a context.
#pragma once

#include <v8.h>

#include <cstdint>

namespace host {

[[nodiscard]] v8::Local<v8::String> ContextMenuMediaKindToName(v8::Isolate* isolate, int32_t value);
[[nodiscard]] v8::Local<v8::String> ContextMenuSourceKindToName(v8::Isolate* isolate,
                                                                int32_t value);
[[nodiscard]] v8::Local<v8::String> ContextMenuInputKindToName(v8::Isolate* isolate, int32_t value);
// The referrer policies of the web.
[[nodiscard]] v8::Local<v8::String> UrlPolicyToName(v8::Isolate* isolate, int32_t value);
[[nodiscard]] v8::Local<v8::String> WideEnumToName(v8::Isolate* isolate, int32_t value);
[[nodiscard]] v8::Local<v8::String> ScreenRecordKindAToName(v8::Isolate* isolate, int32_t value);
[[nodiscard]] v8::Local<v8::String> ScreenRecordKindBToName(v8::Isolate* isolate, int32_t value);
[[nodiscard]] v8::Local<v8::String> WindowEnumToName(v8::Isolate* isolate, int32_t value);

// A referrer-policy name in any ASCII case.
[[nodiscard]] bool ParseUrlPolicyName(v8::Isolate* isolate, v8::Local<v8::Value> value,
                                      int32_t* out);
// One of "inheritDefault" (0), "enabledAlways" (1) and "enabledOnlyByUser" (2), case kept.
// `out` is set to 0 before the name is compared.
[[nodiscard]] bool ParseThreeWayName(v8::Isolate* isolate, v8::Local<v8::Value> value,
                                     int32_t* out);

// A boolean as 0 for true and 1 for false; anything else fails.
[[nodiscard]] bool ConvertScriptBoolToInvertedFlag(v8::Isolate* isolate, v8::Local<v8::Value> value,
                                                   int32_t* out);

}  // namespace host
