#include "api/port_handles.h"

#include "api/script_message_port.h"
#include "platform/script/script_wrappable.h"

namespace host {

bool ConvertScriptArrayToPortHandles(v8::Isolate* isolate, v8::Local<v8::Value> value,
                                     std::vector<PortHandle>* out) {
  if (value.IsEmpty() || !value->IsArray()) return false;
  const v8::Local<v8::Array> array = value.As<v8::Array>();
  const v8::Local<v8::Context> context = isolate->GetCurrentContext();
  // No reserve from the script's length: a sparse array may claim four billion elements.
  std::vector<PortHandle> result;
  for (uint32_t i = 0; i < array->Length(); ++i) {
    v8::Local<v8::Value> element;
    if (!array->Get(context, i).ToLocal(&element) || element.IsEmpty() || !element->IsObject())
      return false;
    ScriptMessagePort* port = script::ScriptWrappable::Unwrap<ScriptMessagePort>(element);
    if (port == nullptr) return false;
    result.push_back({element.As<v8::Object>(), port});
  }
  *out = std::move(result);
  return true;
}

v8::Local<v8::Value> PortHandlesToScript(v8::Isolate* isolate,
                                         const std::vector<PortHandle>& ports) {
  const v8::Local<v8::Context> context = isolate->GetCurrentContext();
  const v8::Local<v8::Array> array = v8::Array::New(isolate, static_cast<int>(ports.size()));
  for (size_t i = 0; i < ports.size(); ++i) {
    if (ports[i].wrapper.IsEmpty() ||
        !array->Set(context, static_cast<uint32_t>(i), ports[i].wrapper).FromMaybe(false)) {
      return {};
    }
  }
  return array;
}

}  // namespace host
