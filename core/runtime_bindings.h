// RuntimeBindings: the host's extensions of the runtime's process object: the product's
// version under process.versions[<product name>]. Owned by ApplicationServices; main thread.
#pragma once

#include <v8.h>

namespace host {

class RuntimeBindings {
 public:
  RuntimeBindings();
  RuntimeBindings(const RuntimeBindings&) = delete;
  RuntimeBindings& operator=(const RuntimeBindings&) = delete;
  ~RuntimeBindings();

  void BindToProcess(v8::Isolate* isolate, v8::Local<v8::Object> process);
};

}  // namespace host
