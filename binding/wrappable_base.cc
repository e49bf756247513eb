#include "binding/wrappable_base.h"

#include <unordered_set>

#include "platform/script/string_conversion.h"
#include "platform/tasks/logging/check.h"

namespace host {

using v8::Local;
using v8::Object;
using v8::Value;

namespace {

// The objects bound to a wrapper on this thread. A field value is trusted as one of ours
// only when it is listed here, so no script can make us read another kind of object.
std::unordered_set<const WrappableBase*>& LiveObjects() {
  thread_local std::unordered_set<const WrappableBase*> live;
  return live;
}

}  // namespace

WrappableBase::~WrappableBase() { LiveObjects().erase(this); }

void WrappableBase::InitWith(v8::Isolate* isolate, Local<Object> wrapper) {
  TASKS_CHECK(!ownership_.IsBound() && isolate_ == nullptr);
  isolate_ = isolate;
  LiveObjects().insert(this);
  ownership_.Bind(isolate, wrapper, 0, this,
                  [](void* object) { delete static_cast<WrappableBase*>(object); });

  const Local<v8::Context> context = isolate->GetCurrentContext();
  const Local<v8::String> name = script::StringToScript(isolate, kInitMethodName);
  Local<Value> init;
  if (!wrapper->Has(context, name).FromMaybe(false) ||
      !wrapper->Get(context, name).ToLocal(&init) || !init->IsFunction()) {
    return;
  }
  // Its result is not used; an exception it throws stays pending for the caller.
  const v8::MaybeLocal<Value> ignored = init.As<v8::Function>()->Call(context, wrapper, 0, nullptr);
  static_cast<void>(ignored);
}

void WrappableBase::InitWithArgs(script::CallArguments* args) {
  InitWith(args->isolate(), args->GetHolder());
}

WrappableBase* WrappableBase::FromWrapper(v8::Isolate*, Local<Value> value) {
  if (value.IsEmpty() || !value->IsObject()) return nullptr;
  return FromWrapperObject(value.As<Object>());
}

bool WrappableBase::IsLive(const WrappableBase* candidate) {
  return LiveObjects().contains(candidate);
}

}  // namespace host
