/*
 * Gives an engine global handle value semantics: each copy opens its own handle on the same value,
 * so disposing one leaves the others intact. Empty handles stay empty through copying and Get;
 * copying or reading a filled one needs an open handle scope.
 */
#include "binding/persistent_handle.h"

namespace host {

PersistentHandle::PersistentHandle(v8::Isolate* isolate, v8::Local<v8::Value> value)
    : isolate_(isolate) {
  if (!value.IsEmpty()) handle_.Reset(isolate, value);
}

PersistentHandle::PersistentHandle(const PersistentHandle& other) : isolate_(other.isolate_) {
  if (!other.handle_.IsEmpty()) handle_.Reset(isolate_, other.Get());
}

PersistentHandle& PersistentHandle::operator=(const PersistentHandle& other) {
  // The value is taken before this handle is disposed, so self-assignment keeps it.
  v8::Local<v8::Value> value;
  isolate_ = other.isolate_;
  if (!other.handle_.IsEmpty()) value = other.Get();
  handle_.Reset();
  if (!value.IsEmpty()) handle_.Reset(isolate_, value);
  return *this;
}

v8::Local<v8::Value> PersistentHandle::Get() const {
  if (handle_.IsEmpty()) return {};
  return handle_.Get(isolate_);
}

}  // namespace host
