#include "binding/call_method_with_args.h"

#include <node.h>

#include "binding/microtasks_scope.h"
#include "binding/property_name_cache.h"

namespace host {

v8::Local<v8::Value> CallMethodWithArgs(v8::Isolate* isolate, v8::Local<v8::Object> object,
                                        const char* method_name,
                                        std::span<v8::Local<v8::Value>> arguments) {
  // The runtime looks the name up as a property: an internalised name saves it a table lookup,
  // and a kept one saves ours.
  return CallMethodWithArgs(isolate, object, PropertyNameCache::Get(isolate, method_name),
                            arguments);
}

v8::Local<v8::Value> CallMethodWithArgs(v8::Isolate* isolate, v8::Local<v8::Object> object,
                                        v8::Local<v8::String> method_name,
                                        std::span<v8::Local<v8::Value>> arguments) {
  const MicrotasksScope microtasks(isolate, MicrotasksScope::Checkpoint::kSkip,
                                   v8::MicrotasksScope::kRunMicrotasks);
  if (method_name.IsEmpty()) return v8::False(isolate);
  v8::Local<v8::Value> result;
  if (node::MakeCallback(isolate, object, method_name, static_cast<int>(arguments.size()),
                         arguments.data(), node::async_context{0, 0})
          .ToLocal(&result)) {
    return result;
  }
  return v8::False(isolate);
}

}  // namespace host
