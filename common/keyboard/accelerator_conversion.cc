#include "common/keyboard/accelerator_conversion.h"

#include "common/keyboard/parse_accelerator.h"
#include "platform/script/string_conversion.h"

namespace host {

using v8::Isolate;
using v8::Local;
using v8::Value;

bool ConvertScriptValueToAccelerator(Isolate* isolate, Local<Value> value, ui::Accelerator* out,
                                     std::string* why) {
  std::string text;
  if (!script::ScriptStringToUtf8(isolate, value, &text)) {
    if (why != nullptr) why->clear();
    return false;
  }
  return ParseAccelerator(text, out, why);
}

bool ConvertScriptArrayToAcceleratorList(Isolate* isolate, Local<Value> value,
                                         std::vector<ui::Accelerator>* out) {
  return script::ConvertFromScript(isolate, value, out);
}

}  // namespace host
