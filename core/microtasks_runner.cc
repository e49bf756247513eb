#include "core/microtasks_runner.h"

#include <node.h>

namespace host {

void MicrotasksRunner::WillRunTask(const tasks::PendingTask& /*task*/) {}

void MicrotasksRunner::DidRunTask(const tasks::PendingTask& /*task*/) {
  const v8::Isolate::Scope isolate_scope(isolate_);
  const v8::HandleScope handle_scope(isolate_);
  // Closing the runtime's callback scope is what drains the microtask and tick queues.
  const node::CallbackScope drain(isolate_, v8::Object::New(isolate_), {0, 0});
}

}  // namespace host
