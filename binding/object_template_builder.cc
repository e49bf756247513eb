/*
 * Forwards each named member to the engine template under a converted property name and returns
 * the builder, so that calls can be chained. Build has to come last: it clears the handle that
 * both setters write through, so the builder cannot be used again.
 */
#include "binding/object_template_builder.h"

#include "platform/script/string_conversion.h"

namespace host {

ObjectTemplateBuilder& ObjectTemplateBuilder::SetValue(std::string_view name,
                                                       v8::Local<v8::Data> value) {
  template_->Set(script::StringToPropertyName(isolate_, name), value);
  return *this;
}

ObjectTemplateBuilder& ObjectTemplateBuilder::SetProperty(std::string_view name,
                                                          v8::Local<v8::FunctionTemplate> getter,
                                                          v8::Local<v8::FunctionTemplate> setter) {
  template_->SetAccessorProperty(script::StringToPropertyName(isolate_, name), getter, setter);
  return *this;
}

v8::Local<v8::ObjectTemplate> ObjectTemplateBuilder::Build() {
  v8::Local<v8::ObjectTemplate> result = template_;
  template_.Clear();
  return result;
}

}  // namespace host
