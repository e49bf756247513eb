// Device-emulation parameters, from a plain script object. Isolate's thread, inside a handle scope
// and a context.
#pragma once

#include <v8.h>

#include "common/records/option_records.h"

namespace host {

[[nodiscard]] bool ConvertScriptObjectToEmulationParams(v8::Isolate* isolate,
                                                        v8::Local<v8::Value> value,
                                                        EmulationParams* out);

}  // namespace host
