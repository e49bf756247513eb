// UnwrapReceiverOrThrow: the receiver check of bound functions whose first parameter takes no
// script argument (the isolate, a thrower, the call record). With HolderIsFirstArgument set, a
// receiver object whose native side is destroyed gets the shared destroyed-object TypeError and
// the result is not ok. It never returns the native object. Isolate's thread, inside a call.
#pragma once

#include <v8.h>

#include <cstdint>

#include "platform/script/call_arguments.h"

namespace host {

struct UnwrappedReceiver {
  v8::Isolate* isolate = nullptr;
  bool ok = false;
};

UnwrappedReceiver& UnwrapReceiverOrThrow(UnwrappedReceiver& out, script::CallArguments& args,
                                         uint32_t invoker_flags);

}  // namespace host
