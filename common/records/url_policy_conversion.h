// A URL with its referrer policy, to and from plain script objects. Isolate's thread, inside a
// handle scope and a context.
#pragma once

#include <v8.h>

#include "common/records/option_records.h"

namespace host {

[[nodiscard]] v8::Local<v8::Value> UrlPolicyToScript(v8::Isolate* isolate,
                                                     const UrlPolicyRecord& record);
[[nodiscard]] bool ConvertScriptObjectToUrlPolicy(v8::Isolate* isolate, v8::Local<v8::Value> value,
                                                  UrlPolicyRecord* out);

}  // namespace host
