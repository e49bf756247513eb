// The options of a file or message dialog, to and from plain script objects. Isolate's thread,
// inside a handle scope and a context.
#pragma once

#include <v8.h>

#include "common/records/option_records.h"

namespace host {

[[nodiscard]] v8::Local<v8::Value> OptionRecordToScript(v8::Isolate* isolate,
                                                        const OptionRecord& record);
[[nodiscard]] bool ConvertScriptObjectToOptionRecord(v8::Isolate* isolate,
                                                     v8::Local<v8::Value> value, OptionRecord* out);

}  // namespace host
