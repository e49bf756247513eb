#include "binding/call_method_with_args.h"

#include <node.h>

#include "binding/microtasks_scope.h"

namespace host {

v8::Local<v8::Value> CallMethodWithArgs(v8::Isolate* isolate, v8::Local<v8::Object> object,
                                        const char* method_name,
                                        std::span<v8::Local<v8::Value>> arguments) {
  const MicrotasksScope microtasks(isolate, true, v8::MicrotasksScope::kRunMicrotasks);
  v8::Local<v8::Value> result;
  if (node::MakeCallback(isolate, object, method_name, static_cast<int>(arguments.size()),
                         arguments.data(), node::async_context{0, 0})
          .ToLocal(&result)) {
    return result;
  }
  return v8::False(isolate);
}

}  // namespace host
