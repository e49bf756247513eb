// Event objects: what native events hand their script handlers first. A plain event object comes
// from a template made on first use, one with a sender slot and one without (they live as long
// as the process and belong to the isolate of that first use); its cancel method sets the cancel
// flag that the emitter reads back. An event that names a sender is a copy of one made for that
// sender in the current context and kept, weakly, for the next ones.
// An event with a reply gets a ReplyEvent instead. Isolate's thread, with a current context
// and an open handle scope.
#pragma once

#include <v8.h>

#include "binding/reply_event.h"
#include "platform/content/pages/frame.h"
#include "platform/script/call_arguments.h"

namespace host {

// A new event object; with a non-empty sender, its sender property holds it. Empty when the
// engine makes no object (it is terminating).
[[nodiscard]] v8::Local<v8::Object> CreateEventObject(v8::Isolate* isolate,
                                                      v8::Local<v8::Object> sender);

// The native function of the cancel method: sets the cancel flag of the object it is called on.
void CancelEvent(script::CallArguments* args);

// With both a frame and a callback: a ReplyEvent holding the callback, else a plain event
// object (a callback without a frame is dropped unrun). Either way the sender property is set,
// and with a frame its two identifiers. Empty only when no event object can be made; the
// callback is then dropped unrun.
[[nodiscard]] v8::Local<v8::Object> CreateEventObjectWithReply(v8::Isolate* isolate,
                                                               v8::Local<v8::Object> sender,
                                                               const content::Frame* frame,
                                                               ReplyEvent::ReplyCallback callback);

}  // namespace host
