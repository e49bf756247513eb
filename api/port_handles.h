// Port handles: message ports as a script array and back, each entry the port's wrapper with
// its native object. Isolate's thread, in the current context, inside a handle scope.
#pragma once

#include <v8.h>

#include <vector>

namespace host {

class ScriptMessagePort;

struct PortHandle {
  v8::Local<v8::Object> wrapper;
  ScriptMessagePort* port = nullptr;
};

// True with one entry per element when `value` is an array of live message port wrappers; false,
// `out` untouched, when it is no array or any element is no port.
[[nodiscard]] bool ConvertScriptArrayToPortHandles(v8::Isolate* isolate, v8::Local<v8::Value> value,
                                                   std::vector<PortHandle>* out);
// The wrappers in order; empty when an entry has none.
[[nodiscard]] v8::Local<v8::Value> PortHandlesToScript(v8::Isolate* isolate,
                                                       const std::vector<PortHandle>& ports);

}  // namespace host
