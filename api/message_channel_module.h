// The message_channel module: its exports hold one function, createPair, which gives scripts
// a connected pair of message ports. The module has no object of its own. Isolate's thread,
// inside the runtime's module loading.
#pragma once

#include <v8.h>

namespace host {

// The initialiser of the module's record.
void InitializeMessageChannelModule(v8::Local<v8::Object> exports, v8::Local<v8::Value> module,
                                    v8::Local<v8::Context> context, void* private_data);

}  // namespace host
