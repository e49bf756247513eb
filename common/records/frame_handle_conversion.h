// Frames to and from the small handle objects that name them. Isolate's thread, inside a handle
// scope and a context.
#pragma once

#include <v8.h>

#include "platform/content/pages/frame.h"

namespace host {

// Null for no frame; otherwise a new object whose two internal fields hold the frame's
// process and routing identifiers.
[[nodiscard]] v8::Local<v8::Value> FrameToScriptHandle(v8::Isolate* isolate,
                                                       const content::Frame* frame);
// False unless `value` is an object that FrameToScriptHandle made; `out` is then the live
// frame of those identifiers, or null when it is gone.
[[nodiscard]] bool ScriptHandleToFrame(v8::Isolate* isolate, v8::Local<v8::Value> value,
                                       content::Frame** out);

}  // namespace host
