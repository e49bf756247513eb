/*
 * Looks up the global `process` object of the isolate's current context and calls one of its
 * methods by name. EmitWarning makes script strings of its arguments and goes through
 * CallProcessMethod, which finds object and method afresh at each call, so a script's replacement
 * of either is what runs. A lookup that fails ends the call quietly.
 */
#include "binding/process_method.h"

#include <node.h>

namespace host {
namespace {

using v8::Local;

// The process object of the current context, which is the environment's.
bool GetProcess(Local<v8::Context>* context, Local<v8::Object>* process) {
  v8::Isolate* const isolate = v8::Isolate::GetCurrent();
  *context = isolate->GetCurrentContext();
  Local<v8::Value> value;
  if (!(*context)
           ->Global()
           ->Get(*context, v8::String::NewFromUtf8Literal(isolate, "process"))
           .ToLocal(&value) ||
      !value->IsObject()) {
    return false;
  }
  *process = value.As<v8::Object>();
  return true;
}

}  // namespace

// Opens no handle scope itself, so the caller must hold one, as EmitWarning does.
void CallProcessMethod(const char* method, int argc, Local<v8::Value>* argv) {
  v8::Isolate* const isolate = v8::Isolate::GetCurrent();
  Local<v8::Context> context;
  Local<v8::Object> process;
  if (!GetProcess(&context, &process)) return;
  Local<v8::Value> function;
  Local<v8::String> name;
  if (!v8::String::NewFromUtf8(isolate, method).ToLocal(&name) ||
      !process->Get(context, name).ToLocal(&function) || !function->IsFunction()) {
    return;
  }
  [[maybe_unused]] const v8::MaybeLocal<v8::Value> result =
      function.As<v8::Function>()->Call(context, process, argc, argv);
}

void EmitWarning(node::Environment* /*environment*/, std::string_view message,
                 std::string_view type) {
  v8::Isolate* const isolate = v8::Isolate::GetCurrent();
  const v8::HandleScope handle_scope(isolate);
  Local<v8::String> message_text;
  Local<v8::String> type_text;
  // The lengths are passed explicitly because a string_view need not end in a null byte.
  if (!v8::String::NewFromUtf8(isolate, message.data(), v8::NewStringType::kNormal,
                               static_cast<int>(message.size()))
           .ToLocal(&message_text) ||
      !v8::String::NewFromUtf8(isolate, type.data(), v8::NewStringType::kNormal,
                               static_cast<int>(type.size()))
           .ToLocal(&type_text)) {
    return;
  }
  // The undefined third argument is the place of emitWarning's optional code, so the warning
  // carries none.
  Local<v8::Value> argv[] = {message_text, type_text, v8::Undefined(isolate)};
  CallProcessMethod("emitWarning", 3, argv);
}

}  // namespace host
