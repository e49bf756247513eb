#include "common/objects/wrapper_object.h"

#include "platform/script/class_template_cache.h"

namespace host {

v8::Local<v8::Object> NewWrapperObject(v8::Isolate* isolate,
                                       const script::WrapperTypeInfo* template_key) {
  v8::Local<v8::ObjectTemplate> templ = script::ClassTemplateCache::Get(isolate, template_key);
  if (templ.IsEmpty()) {
    templ = v8::ObjectTemplate::New(isolate);
    templ->SetInternalFieldCount(1);
    script::ClassTemplateCache::Set(isolate, template_key, templ);
  }
  v8::Local<v8::Object> wrapper;
  if (!templ->NewInstance(isolate->GetCurrentContext()).ToLocal(&wrapper)) return {};
  return wrapper;
}

}  // namespace host
