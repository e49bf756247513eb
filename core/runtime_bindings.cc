#include "core/runtime_bindings.h"

#include <string>

#include "core/version_resource.h"
#include "platform/tasks/logging/check.h"

namespace host {

using v8::Local;

RuntimeBindings::RuntimeBindings(uv_loop_t* loop) : handle_(new uv_async_t()) {
  TASKS_CHECK(uv_async_init(loop, handle_, nullptr) == 0);
  uv_unref(reinterpret_cast<uv_handle_t*>(handle_));
}

RuntimeBindings::~RuntimeBindings() { Close(); }

void RuntimeBindings::Close() {
  if (handle_ == nullptr) return;
  uv_close(reinterpret_cast<uv_handle_t*>(handle_),
           [](uv_handle_t* closed) { delete reinterpret_cast<uv_async_t*>(closed); });
  handle_ = nullptr;
}

void RuntimeBindings::BindToProcess(v8::Isolate* isolate, Local<v8::Object> process) {
  const Local<v8::Context> context = isolate->GetCurrentContext();
  Local<v8::Value> versions;
  if (!process->Get(context, v8::String::NewFromUtf8Literal(isolate, "versions"))
           .ToLocal(&versions) ||
      !versions->IsObject()) {
    return;
  }
  std::string name;
  std::string version;
  ReadVersionResourceName(name);
  ReadVersionResourceVersion(version);
  Local<v8::String> key;
  Local<v8::String> value;
  // Both strings are made before the object is touched, so no half-made entry can result.
  if (!v8::String::NewFromUtf8(isolate, name.c_str()).ToLocal(&key) ||
      !v8::String::NewFromUtf8(isolate, version.c_str()).ToLocal(&value)) {
    return;
  }
  // A failed Set is let pass; the product's entry is then simply absent.
  [[maybe_unused]] const v8::Maybe<bool> set = versions.As<v8::Object>()->Set(context, key, value);
}

}  // namespace host
