#include "api/message_channel_module.h"

#include "api/script_message_port.h"
#include "binding/script_dictionary_access.h"
#include "platform/script/script_dictionary.h"

namespace host {

void InitializeMessageChannelModule(v8::Local<v8::Object> exports, v8::Local<v8::Value> /*module*/,
                                    v8::Local<v8::Context> context, void* /*private_data*/) {
  const script::ScriptDictionary dictionary(context->GetIsolate(), exports);
  static constexpr char kCreatePairName[] = "createPair";
  static_cast<void>(ScriptDictionarySetMethod(dictionary, kCreatePairName,
                                              sizeof(kCreatePairName) - 1,
                                              &ScriptMessagePort::CreatePortPair));
}

}  // namespace host
