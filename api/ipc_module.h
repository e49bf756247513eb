// IpcModule: the single native object of the inter-process messaging module, set on the module's
// exports under "ipc". Its script methods come later; for now it is a wrappable class without
// members. Owned by its wrapper; isolate's thread only.
#pragma once

#include <v8.h>

#include "platform/script/script_wrappable.h"

namespace host {

class IpcModule final : public script::ScriptWrappable {
 public:
  static constexpr script::WrapperTypeInfo kWrapperTypeInfo{"Ipc"};
  const script::WrapperTypeInfo* GetWrapperTypeInfo() const override { return &kWrapperTypeInfo; }
};

// The initialiser of the module's record.
void InitializeIpcModule(v8::Local<v8::Object> exports, v8::Local<v8::Value> module,
                         v8::Local<v8::Context> context, void* private_data);

}  // namespace host
