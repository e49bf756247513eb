/*
 * Fills the caller's struct with the isolate, unless the flag asks for a receiver check and the
 * receiver's native side is gone.
 */
#include "binding/unwrap_receiver_or_throw.h"

#include "binding/callback_holder.h"
#include "binding/destroyed_object_message.h"
#include "binding/wrappable_base.h"

namespace host {

UnwrappedReceiver& UnwrapReceiverOrThrow(UnwrappedReceiver& out, script::CallArguments& args,
                                         uint32_t invoker_flags) {
  out.ok = false;
  if (invoker_flags & HolderIsFirstArgument) {
    // A receiver that is not an object skips the destroyed test and passes.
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
