// The larger records that several script modules pass, to and from plain script objects, and
// frames to the small handle objects that name them. Builders write every property in a fixed
// order and skip one that cannot be written; readers fail (`out` partly filled) when the value
// is not an object or a required key does not convert, and leave an optional field as it was
// when its key is absent or does not convert. Isolate's thread, inside a handle scope and a
// context.
#pragma once

#include <v8.h>

#include <cstdint>

#include "common/counter_records.h"
#include "common/option_records.h"
#include "common/principal_event_record.h"
#include "common/screen_record.h"
#include "platform/content/frame.h"

namespace host {

[[nodiscard]] v8::Local<v8::Value> PrincipalEventRecordToScript(v8::Isolate* isolate,
                                                                const PrincipalEventRecord& record);
[[nodiscard]] v8::Local<v8::Value> EightFlagRecordToScript(v8::Isolate* isolate, uint32_t flags);
[[nodiscard]] v8::Local<v8::Value> ThirteenFlagRecordToScript(v8::Isolate* isolate, uint32_t flags);
[[nodiscard]] v8::Local<v8::Value> CategoryCountersToScript(v8::Isolate* isolate,
                                                            const CategoryCounters& counters);
[[nodiscard]] v8::Local<v8::Value> CounterRecordToScript(v8::Isolate* isolate,
                                                         const CounterRecord& counter);
[[nodiscard]] v8::Local<v8::Value> UrlPolicyToScript(v8::Isolate* isolate,
                                                     const UrlPolicyRecord& record);
[[nodiscard]] v8::Local<v8::Value> ScreenRecordToScript(v8::Isolate* isolate,
                                                        const ScreenRecord& screen);
[[nodiscard]] v8::Local<v8::Value> OptionRecordToScript(v8::Isolate* isolate,
                                                        const OptionRecord& record);

[[nodiscard]] bool ConvertScriptObjectToUrlPolicy(v8::Isolate* isolate, v8::Local<v8::Value> value,
                                                  UrlPolicyRecord* out);
[[nodiscard]] bool ConvertScriptObjectToEmulationParams(v8::Isolate* isolate,
                                                        v8::Local<v8::Value> value,
                                                        EmulationParams* out);
[[nodiscard]] bool ConvertScriptObjectToOptionRecord(v8::Isolate* isolate,
                                                     v8::Local<v8::Value> value, OptionRecord* out);
[[nodiscard]] bool ConvertScriptObjectToNotificationLikeRecord(v8::Isolate* isolate,
                                                               v8::Local<v8::Value> value,
                                                               NotificationLikeRecord* out);

// Null for no frame; otherwise a new object whose two internal fields hold the frame's
// process and routing identifiers.
[[nodiscard]] v8::Local<v8::Value> FrameToScriptHandle(v8::Isolate* isolate,
                                                       const content::Frame* frame);
// False unless `value` is an object that FrameToScriptHandle made; `out` is then the live
// frame of those identifiers, or null when it is gone.
[[nodiscard]] bool ScriptHandleToFrame(v8::Isolate* isolate, v8::Local<v8::Value> value,
                                       content::Frame** out);

}  // namespace host
