#include "binding/call_method_with_args.h"

#include <node.h>

#include <array>
#include <cstddef>
#include <vector>

#include "binding/event_keys.h"
#include "binding/microtasks_scope.h"
#include "binding/property_name_cache.h"
#include "platform/script/string_conversion.h"

namespace host {

using v8::Context;
using v8::Function;
using v8::Isolate;
using v8::Local;
using v8::Value;

namespace {

// Reads the method and calls it with the receiver and the rest of its arguments; a method that
// is no function is not called and the answer is undefined. The engine's inline cache of its
// one read keeps where the method was found and checks cheaply that it is still there, where a
// lookup from native code walks the whole prototype chain at every call. `apply` is taken once,
// when the caller is made, so that later changes to the global Reflect do not reach it.
constexpr char kMethodCallerSource[] =
    "'use strict';"
    "(function (apply) {"
    "  return function callMethod(name, ...args) {"
    "    const method = this[name];"
    "    return typeof method === 'function' ? apply(method, this, args) : undefined;"
    "  };"
    "})(Reflect.apply)";
constexpr char kMethodCallerName[] = "apphost:call-method";

// The caller of the latest context that called one. Never destroyed: its handles may belong
// to an isolate that is gone by the time the thread ends.
struct MethodCaller {
  Isolate* isolate = nullptr;
  v8::Global<Context> context;
  v8::Global<Function> function;
  // The name nearly every call reads.
  v8::Eternal<v8::String> emit_name;
};

// Null when the engine cannot make one (it is terminating).
const MethodCaller* GetMethodCaller(Isolate* isolate, Local<Context> context) {
  thread_local MethodCaller* caller = nullptr;
  if (caller != nullptr && caller->isolate == isolate && caller->context == context) return caller;
  const Context::Scope context_scope(context);
  v8::ScriptOrigin origin(isolate, script::StringToScript(isolate, kMethodCallerName));
  Local<v8::Script> script;
  Local<Value> made;
  if (!v8::Script::Compile(context, script::StringToScript(isolate, kMethodCallerSource), &origin)
           .ToLocal(&script) ||
      !script->Run(context).ToLocal(&made) || !made->IsFunction()) {
    return nullptr;
  }
  // A caller of another isolate is left as it is: its isolate may be gone.
  if (caller == nullptr || caller->isolate != isolate) {
    const Local<v8::String> emit_name = PropertyNameCache::Get(isolate, kEmitMethodName);
    if (emit_name.IsEmpty()) return nullptr;
    caller = new MethodCaller;
    caller->isolate = isolate;
    caller->emit_name = v8::Eternal<v8::String>(isolate, emit_name);
  }
  caller->context.Reset(isolate, context);
  caller->function.Reset(isolate, made.As<Function>());
  return caller;
}

}  // namespace

Local<Value> CallMethodWithArgs(Isolate* isolate, Local<v8::Object> object, const char* method_name,
                                std::span<Local<Value>> arguments) {
  const MicrotasksScope microtasks(isolate, MicrotasksScope::Checkpoint::kSkip,
                                   v8::MicrotasksScope::kRunMicrotasks);
  Local<Context> context;
  if (!object->GetCreationContext().ToLocal(&context)) return v8::False(isolate);
  const MethodCaller* caller = GetMethodCaller(isolate, context);
  if (caller == nullptr) return v8::False(isolate);
  const Local<v8::String> name = method_name == kEmitMethodName
                                     ? caller->emit_name.Get(isolate)
                                     : PropertyNameCache::Get(isolate, method_name);
  if (name.IsEmpty()) return v8::False(isolate);
  // The name first, then the arguments; most calls fit the stack.
  constexpr std::size_t kInline = 8;
  std::array<Local<Value>, kInline> inline_argv;
  std::vector<Local<Value>> heap_argv;
  Local<Value>* argv = inline_argv.data();
  if (arguments.size() + 1 > kInline) {
    heap_argv.resize(arguments.size() + 1);
    argv = heap_argv.data();
  }
  argv[0] = name;
  for (std::size_t i = 0; i < arguments.size(); ++i) argv[i + 1] = arguments[i];
  Local<Value> result;
  if (node::MakeCallback(isolate, object, caller->function.Get(isolate),
                         static_cast<int>(arguments.size() + 1), argv, node::async_context{0, 0})
          .ToLocal(&result)) {
    return result;
  }
  return v8::False(isolate);
}

}  // namespace host
