#include "binding/promise.h"

#include <utility>

#include "platform/script/string_conversion.h"
#include "platform/tasks/callbacks/bind.h"
#include "platform/tasks/logging/source_location.h"
#include "platform/tasks/loop/main_thread.h"

namespace host {

using v8::Local;

Promise::Promise(v8::Isolate* isolate) : isolate_(isolate) {
  const Local<v8::Context> context = isolate->GetCurrentContext();
  // A failure here is the engine's fatal error: no Promise exists without its resolver.
  const Local<v8::Promise::Resolver> resolver =
      v8::Promise::Resolver::New(context).ToLocalChecked();
  context_.Reset(isolate, context);
  resolver_.Reset(isolate, resolver);
}

Promise::Promise(Promise&& other) noexcept
    : isolate_(other.isolate_),
      context_(std::move(other.context_)),
      resolver_(std::move(other.resolver_)) {}

Promise& Promise::operator=(Promise&& other) noexcept {
  isolate_ = other.isolate_;
  if (this == &other) return *this;
  context_.Reset();
  resolver_.Reset();
  context_ = std::move(other.context_);
  resolver_ = std::move(other.resolver_);
  return *this;
}

Promise::~Promise() {
  resolver_.Reset();
  context_.Reset();
}

Local<v8::Promise> Promise::GetHandle() const { return GetResolver()->GetPromise(); }

Local<v8::Context> Promise::GetContext() const {
  if (context_.IsEmpty()) return {};
  return context_.Get(isolate_);
}

Local<v8::Promise::Resolver> Promise::GetResolver() const {
  if (resolver_.IsEmpty()) return {};
  return resolver_.Get(isolate_);
}

v8::Maybe<bool> Promise::Resolve() {
  return Settle(Settlement::kResolve,
                [this]() -> Local<v8::Value> { return v8::Undefined(isolate_); });
}

// An empty `value` still rejects: Settle puts the Error from ConversionFailure in its place.
v8::Maybe<bool> Promise::Reject(Local<v8::Value> value) {
  return Settle(Settlement::kReject, [value] { return value; });
}

v8::Maybe<bool> Promise::RejectWithErrorMessage(std::string_view message) {
  // Capturing the view without copying its text is enough, because Settle calls the lambda before
  // it returns.
  return Settle(Settlement::kReject, [this, message]() -> Local<v8::Value> {
    const Local<v8::String> text = script::StringToScript(isolate_, message);
    if (text.IsEmpty()) return {};
    return v8::Exception::Error(text);
  });
}

void Promise::ResolvePromise(Promise promise) {
  if (!v8::Locker::WasEverUsed() || tasks::MainThread::IsCurrent()) {
    promise.Resolve();
    return;
  }
  // The task owns the promise, so the global handles last until it is settled and are then
  // released on the main thread.
  tasks::MainThread::PostTask(
      tasks::SourceLocation::Current(),
      tasks::BindRunOnce([](Promise posted) { posted.Resolve(); }, std::move(promise)));
}

Local<v8::Value> Promise::ConversionFailure(const v8::TryCatch& try_catch) const {
  if (try_catch.HasCaught() && !try_catch.Exception().IsEmpty()) return try_catch.Exception();
  return v8::Exception::Error(
      v8::String::NewFromUtf8Literal(isolate_, "the value could not be converted for the script"));
}

Local<v8::Promise> Promise::ResolvedPromise(v8::Isolate* isolate) {
  Promise promise(isolate);
  promise.Resolve();
  // The local handle belongs to the caller's handle scope, so it stays valid when `promise` drops
  // its global handles on return.
  return promise.GetHandle();
}

}  // namespace host
