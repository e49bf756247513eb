/*
 * Gives a native object at most one script wrapper and finds the object again from a script value.
 * GetWrapper returns the bound wrapper or instantiates the class's cached template, writes the
 * type record into one internal field and has the ownership member fill the other, which Unwrap
 * later reads back.
 */
#include "platform/script/script_wrappable.h"

#include "platform/script/class_template_cache.h"
#include "platform/script/string_conversion.h"

namespace script {

using v8::Isolate;
using v8::Local;
using v8::Object;
using v8::ObjectTemplate;

ScriptWrappable::~ScriptWrappable() = default;

v8::MaybeLocal<Object> ScriptWrappable::GetWrapper(Isolate* isolate) {
  if (ownership_.IsBound()) return ownership_.Get();
  // An object whose wrapper is being collected gets no second one.
  if (ownership_.IsPendingDeletion()) return {};
  const WrapperTypeInfo* info = GetWrapperTypeInfo();
  Local<ObjectTemplate> templ = ClassTemplateCache::Get(isolate, info);
  if (templ.IsEmpty()) {
    const Local<v8::FunctionTemplate> constructor = v8::FunctionTemplate::New(isolate);
    constructor->SetClassName(StringToPropertyName(isolate, TypeName()));
    templ = constructor->InstanceTemplate();
    // Set before any instance is made: UnwrapObject rejects an object whose field count differs.
    templ->SetInternalFieldCount(kFieldCount);
    templ = BuildTemplate(isolate, templ);
    ClassTemplateCache::Set(isolate, info, templ);
  }
  Local<Object> wrapper;
  if (!templ->NewInstance(isolate->GetCurrentContext()).ToLocal(&wrapper)) return {};
  wrapper->SetAlignedPointerInInternalField(kTypeInfoField, const_cast<WrapperTypeInfo*>(info));
  // Binding comes after instantiation, so a failed NewInstance leaves the object unbound and a
  // later call can retry. `this` is stored as a ScriptWrappable pointer, the type the deleter and
  // UnwrapObject cast back to.
  ownership_.Bind(isolate, wrapper, kObjectField, this,
                  [](void* object) { delete static_cast<ScriptWrappable*>(object); });
  return wrapper;
}

ScriptWrappable* ScriptWrappable::Unwrap(const WrapperTypeInfo* info, Local<v8::Value> value) {
  if (value.IsEmpty() || !value->IsObject()) return nullptr;
  return UnwrapObject(info, value.As<Object>());
}

Local<ObjectTemplate> ScriptWrappable::BuildTemplate(Isolate*, Local<ObjectTemplate> templ) {
  return templ;
}

const char* ScriptWrappable::TypeName() const { return GetWrapperTypeInfo()->type_name; }

}  // namespace script
