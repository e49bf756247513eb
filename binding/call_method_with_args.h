// CallMethodWithArgs: calls a named method of a script object with already converted arguments,
// through the runtime's callback entry (so the runtime's tick queue and asynchronous hooks see
// the call, with the asynchronous context {0, 0}) inside a MicrotasksScope that skips the
// checkpoint. Isolate's thread, with a current context and an open handle scope; the object's
// context must belong to a runtime environment.
#pragma once

#include <v8.h>

#include <span>

namespace host {

// What the method returned, or the script value false when the call produced nothing (the
// method threw, or the runtime could not call into script).
[[nodiscard]] v8::Local<v8::Value> CallMethodWithArgs(v8::Isolate* isolate,
                                                      v8::Local<v8::Object> object,
                                                      const char* method_name,
                                                      std::span<v8::Local<v8::Value>> arguments);

// The same with the method's name as an internalised script string.
[[nodiscard]] v8::Local<v8::Value> CallMethodWithArgs(v8::Isolate* isolate,
                                                      v8::Local<v8::Object> object,
                                                      v8::Local<v8::String> method_name,
                                                      std::span<v8::Local<v8::Value>> arguments);

}  // namespace host
