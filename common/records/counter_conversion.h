// Resource counters, to plain script objects. Isolate's thread, inside a handle scope and a
// context.
#pragma once

#include <v8.h>

#include "common/records/counter_records.h"

namespace host {

[[nodiscard]] v8::Local<v8::Value> CounterRecordToScript(v8::Isolate* isolate,
                                                         const CounterRecord& counter);
[[nodiscard]] v8::Local<v8::Value> CategoryCountersToScript(v8::Isolate* isolate,
                                                            const CategoryCounters& counters);

}  // namespace host
