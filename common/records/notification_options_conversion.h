// The options of a notification, from a plain script object. Isolate's thread, inside a handle
// scope and a context.
#pragma once

#include <v8.h>

#include "common/records/option_records.h"

namespace host {

[[nodiscard]] bool ConvertScriptObjectToNotificationLikeRecord(v8::Isolate* isolate,
                                                               v8::Local<v8::Value> value,
                                                               NotificationLikeRecord* out);

}  // namespace host
