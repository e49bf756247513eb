#include "api/ipc_module.h"

#include "binding/initialize_object_module.h"

namespace host {

void InitializeIpcModule(v8::Local<v8::Object> exports, v8::Local<v8::Value> /*module*/,
                         v8::Local<v8::Context> context, void* /*private_data*/) {
  InitializeObjectModule<IpcModule>(exports, context, "ipc");
}

}  // namespace host
