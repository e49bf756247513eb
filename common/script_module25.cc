#include "common/script_module25.h"

#include <map>

#include "common/wrapper_object.h"

namespace host {

namespace {

const script::WrapperTypeInfo kTemplateKey{"Principal"};

// The map is never destroyed, so objects that die during process exit can still use it.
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
  const v8::Local<v8::Object> wrapper = NewWrapperObject(isolate, &kTemplateKey);
  // Leaving before the object is constructed means a failed wrapper adds no map entry or page
  // observer.
  if (wrapper.IsEmpty()) return {};
  (new ScriptModule25(page))->InitWith(isolate, wrapper);
  return wrapper;
}

}  // namespace host
