/*
 * Hands native objects to scripts as wrappers and takes a page back out of one. A null native side
 * becomes script null, not an empty handle.
 */
#include "common/principal_conversion.h"

#include "common/script_module25.h"

namespace host {

using v8::Isolate;
using v8::Local;
using v8::Value;

Local<Value> ScriptModule25ToScript(Isolate* isolate, content::Page* page) {
  if (page == nullptr) return v8::Null(isolate);
  return ScriptModule25::GetOrCreateWrapper(isolate, page);
}

Local<Value> ScriptModule27ToScript(Isolate* isolate,
                                    const std::shared_ptr<ScriptModule27::Relay>& relay) {
  if (!relay) return v8::Null(isolate);
  return ScriptModule27::GetOrCreateWrapper(isolate, relay);
}

bool ConvertScriptValueToScriptModule25Host(Isolate* isolate, Local<Value> value,
                                            content::Page** out) {
  // The order matters: the cast to v8::Object is valid only once the value is known to be a
  // non-empty object.
  if (value.IsEmpty() || !value->IsObject() || WrappableBase::IsDestroyed(value.As<v8::Object>())) {
    return false;
  }
  const ScriptModule25* object = WrappableBase::FromWrapperAs<ScriptModule25>(isolate, value);
  // A wrapper can outlast its page, so a null page fails just as a foreign object does.
  if (object == nullptr || object->page() == nullptr) return false;
  *out = object->page();
  return true;
}

}  // namespace host
