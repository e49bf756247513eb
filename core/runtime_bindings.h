// RuntimeBindings: the host's extensions of the runtime's process object: the product's
// version under process.versions[<product name>]. It holds one handle on the runtime's event
// loop from its construction until Close; the handle is unreferenced, so it keeps no loop
// alive. Owned by ApplicationServices; main thread.
#pragma once

#include <uv.h>
#include <v8.h>

namespace host {

class RuntimeBindings {
 public:
  explicit RuntimeBindings(uv_loop_t* loop);
  RuntimeBindings(const RuntimeBindings&) = delete;
  RuntimeBindings& operator=(const RuntimeBindings&) = delete;
  // Closes the handle if Close has not.
  ~RuntimeBindings();

  void BindToProcess(v8::Isolate* isolate, v8::Local<v8::Object> process);

  // Closes the handle, once; the loop lets go of it when it runs next.
  void Close();

 private:
  // Heap-held so that its memory outlives this object until the loop has closed it; null once
  // closed.
  uv_async_t* handle_;
};

}  // namespace host
