#include "common/objects/page_conversion.h"

#include "common/objects/page_object.h"

namespace host {

using v8::Isolate;
using v8::Local;
using v8::Value;

Local<Value> PageObjectToScript(Isolate* isolate, content::Page* page) {
  if (page == nullptr) return v8::Null(isolate);
  return PageObject::GetOrCreateWrapper(isolate, page);
}

Local<Value> ThreadRelayToScript(Isolate* isolate,
                                 const std::shared_ptr<ThreadRelayObject::Relay>& relay) {
  if (!relay) return v8::Null(isolate);
  return ThreadRelayObject::GetOrCreateWrapper(isolate, relay);
}

bool ConvertScriptValueToPage(Isolate* isolate, Local<Value> value, content::Page** out) {
  if (value.IsEmpty() || !value->IsObject() || WrappableBase::IsDestroyed(value.As<v8::Object>())) {
    return false;
  }
  const PageObject* object = WrappableBase::FromWrapperAs<PageObject>(isolate, value);
  if (object == nullptr || object->page() == nullptr) return false;
  *out = object->page();
  return true;
}

}  // namespace host
