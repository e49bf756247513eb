// Calls on the process object of the embedded runtime's current context. Main thread, with
// the isolate entered and a context of a runtime environment current.
#pragma once

#include <v8.h>

#include <string_view>

namespace node {
class Environment;
}

namespace host {

// Calls process[method](arguments...), ignoring what it returns; does nothing when the
// current context has no process object or no such method.
void CallProcessMethod(const char* method, int argc, v8::Local<v8::Value>* argv);

// process.emitWarning(message, type) of a live environment.
void EmitWarning(node::Environment* environment, std::string_view message, std::string_view type);

}  // namespace host
