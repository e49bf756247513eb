// UnwrapReceiverOrThrow: the receiver check of bound functions whose first parameter takes no
// script argument (the isolate, a thrower, the call record). With HolderIsFirstArgument set, a
// receiver object whose native side is destroyed gets the shared destroyed-object TypeError and
// the result is not ok. It never returns the native object. Inline, as a part of every such
// dispatch. Isolate's thread, inside a call.
#pragma once

#include <v8.h>

#include <cstdint>

#include "binding/callback_holder.h"
#include "binding/destroyed_object_message.h"
#include "binding/wrappable_base.h"
#include "platform/script/call_arguments.h"

namespace host {

struct UnwrappedReceiver {
  v8::Isolate* isolate = nullptr;
  bool ok = false;
};

inline UnwrappedReceiver& UnwrapReceiverOrThrow(UnwrappedReceiver& out, script::CallArguments& args,
                                                uint32_t invoker_flags) {
  out.ok = false;
  if (invoker_flags & HolderIsFirstArgument) {
    const v8::Local<v8::Value> receiver = args.GetThis();
    if (!receiver.IsEmpty() && receiver->IsObject() &&
        WrappableBase::IsDestroyed(receiver.As<v8::Object>())) {
      args.ThrowTypeError(kDestroyedObjectMessage);
      return out;
    }
  }
  out.isolate = args.isolate();
  out.ok = true;
  return out;
}

}  // namespace host
