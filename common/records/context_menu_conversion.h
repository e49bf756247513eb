// The context-menu record and its edit and media flags, to plain script objects. Isolate's thread,
// inside a handle scope and a context.
#pragma once

#include <v8.h>

#include <cstdint>

#include "common/records/context_menu_record.h"

namespace host {

[[nodiscard]] v8::Local<v8::Value> EightFlagRecordToScript(v8::Isolate* isolate, uint32_t flags);
[[nodiscard]] v8::Local<v8::Value> ThirteenFlagRecordToScript(v8::Isolate* isolate, uint32_t flags);
[[nodiscard]] v8::Local<v8::Value> ContextMenuRecordToScript(v8::Isolate* isolate,
                                                             const ContextMenuRecord& record);

}  // namespace host
