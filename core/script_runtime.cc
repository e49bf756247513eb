/*
 * Runs the main script's start-up in an existing environment and, when that gives a result, emits
 * the loaded event on the process object.
 */
#include "core/script_runtime.h"

#include <node.h>

#include "binding/process_method.h"

namespace host {

using v8::Local;

bool LoadScriptEnvironment(node::Environment* environment) {
  v8::Isolate* const isolate = v8::Isolate::GetCurrent();
  // Holds the start-up's result and the event name until return.
  const v8::HandleScope handle_scope(isolate);
  if (node::LoadEnvironment(environment, node::StartExecutionCallback{}).IsEmpty()) return false;
  Local<v8::Value> argv[] = {v8::String::NewFromUtf8Literal(isolate, kLoadedEventName)};
  CallProcessMethod("emit", 1, argv);
  return true;
}

}  // namespace host
