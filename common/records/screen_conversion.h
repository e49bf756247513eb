// A screen's record, to a plain script object marked as geometry. Isolate's thread, inside a handle
// scope and a context.
#pragma once

#include <v8.h>

#include "common/records/screen_record.h"

namespace host {

[[nodiscard]] v8::Local<v8::Value> ScreenRecordToScript(v8::Isolate* isolate,
                                                        const ScreenRecord& screen);

}  // namespace host
