#include "common/script_module25.h"

#include <map>

#include "platform/script/class_template_cache.h"

namespace host {

namespace {

const script::WrapperTypeInfo kTemplateKey{"Principal"};

std::map<const content::Page*, ScriptModule25*>& Objects() {
  static auto* const objects = new std::map<const content::Page*, ScriptModule25*>();
  return *objects;
}

}  // namespace

ScriptModule25::ScriptModule25(content::Page* page) : page_(page) { Objects()[page] = this; }

ScriptModule25::~ScriptModule25() { Objects().erase(page_); }

ScriptModule25* ScriptModule25::FromHostObject(const content::Page* page) {
  const auto found = Objects().find(page);
  return found == Objects().end() ? nullptr : found->second;
}

v8::Local<v8::Object> ScriptModule25::GetOrCreateWrapper(v8::Isolate* isolate,
                                                         content::Page* page) {
  if (ScriptModule25* object = FromHostObject(page)) return object->GetWrapper();
  v8::Local<v8::ObjectTemplate> templ = script::ClassTemplateCache::Get(isolate, &kTemplateKey);
  if (templ.IsEmpty()) {
    templ = v8::ObjectTemplate::New(isolate);
    templ->SetInternalFieldCount(1);
    script::ClassTemplateCache::Set(isolate, &kTemplateKey, templ);
  }
  v8::Local<v8::Object> wrapper;
  if (!templ->NewInstance(isolate->GetCurrentContext()).ToLocal(&wrapper)) return {};
  (new ScriptModule25(page))->InitWith(isolate, wrapper);
  return wrapper;
}

}  // namespace host
