/*
 * Ties a holder's life to its External: the handle is weak from construction on, so only
 * references from the engine's side keep the two alive.
 */
#include "binding/callback_holder_base.h"

namespace host {

CallbackHolderBase::CallbackHolderBase(v8::Isolate* isolate)
    : handle_(isolate, v8::External::New(isolate, this)) {
  handle_.SetWeak(this, &FirstWeakCallback, v8::WeakCallbackType::kParameter);
}

CallbackHolderBase::~CallbackHolderBase() { handle_.Reset(); }

v8::Local<v8::External> CallbackHolderBase::GetHandle(v8::Isolate* isolate) const {
  if (handle_.IsEmpty()) return {};
  return handle_.Get(isolate);
}

void CallbackHolderBase::FirstWeakCallback(const v8::WeakCallbackInfo<CallbackHolderBase>& info) {
  CallbackHolderBase* holder = info.GetParameter();
  // The engine requires this reset in the first pass; deletion, which runs the closure's
  // destructor, waits for the second.
  holder->handle_.Reset();
  info.SetSecondPassCallback(&SecondWeakCallback);
}

void CallbackHolderBase::SecondWeakCallback(const v8::WeakCallbackInfo<CallbackHolderBase>& info) {
  delete info.GetParameter();
}

}  // namespace host
