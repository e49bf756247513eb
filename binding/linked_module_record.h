// LinkedModuleRecord: the record through which one built-in module registers with the embedded
// runtime, in the runtime's own format for modules linked into the host. Records are static,
// writable process data; the runtime keeps them by address and runs the module's initialiser
// the first time a script asks for the module with `process._linkedBinding(name)`.
#pragma once

#include <node.h>

namespace host {

using LinkedModuleRecord = node::node_module;

// A module's initialiser: fills `exports` in `context`; the module value and the private data
// are not used.
using ModuleInitializer = void (*)(v8::Local<v8::Object> exports, v8::Local<v8::Value> module,
                                   v8::Local<v8::Context> context, void* private_data);

[[nodiscard]] constexpr LinkedModuleRecord MakeLinkedModuleRecord(const char* name,
                                                                  ModuleInitializer initializer) {
  return LinkedModuleRecord{NODE_MODULE_VERSION,
                            node::ModuleFlags::kLinked,
                            nullptr,
                            __FILE__,
                            nullptr,
                            initializer,
                            name,
                            nullptr,
                            nullptr};
}

// Hands the record to the runtime; only before the runtime's per-process initialisation.
void RegisterLinkedModule(LinkedModuleRecord* record);

}  // namespace host
