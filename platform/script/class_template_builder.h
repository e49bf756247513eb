// ClassTemplateBuilder: fills the object template of a ScriptWrappable class with methods and
// accessor properties bound through MakeFunctionTemplate, whose receiver must be a live
// wrapper of the class. Used inside BuildTemplate, on the isolate's thread, on the stack.
#pragma once

#include <v8.h>

#include <string_view>

#include "platform/script/function_template.h"
#include "platform/script/string_conversion.h"

namespace script {

class ClassTemplateBuilder {
 public:
  ClassTemplateBuilder(v8::Isolate* isolate, v8::Local<v8::ObjectTemplate> templ)
      : isolate_(isolate), template_(templ) {}

  template <auto Method>
  ClassTemplateBuilder& SetMethod(std::string_view name) {
    template_->Set(StringToPropertyName(isolate_, name),
                   MakeFunctionTemplate<Method>(isolate_, kHolderIsFirstArgument));
    return *this;
  }

  // A read-only property.
  template <auto Getter>
  ClassTemplateBuilder& SetProperty(std::string_view name) {
    template_->SetAccessorProperty(StringToPropertyName(isolate_, name),
                                   MakeFunctionTemplate<Getter>(isolate_, kHolderIsFirstArgument));
    return *this;
  }

  template <auto Getter, auto Setter>
  ClassTemplateBuilder& SetProperty(std::string_view name) {
    template_->SetAccessorProperty(StringToPropertyName(isolate_, name),
                                   MakeFunctionTemplate<Getter>(isolate_, kHolderIsFirstArgument),
                                   MakeFunctionTemplate<Setter>(isolate_, kHolderIsFirstArgument));
    return *this;
  }

  [[nodiscard]] v8::Local<v8::ObjectTemplate> Build() const { return template_; }

 private:
  v8::Isolate* isolate_;
  v8::Local<v8::ObjectTemplate> template_;
};

}  // namespace script
