// ObjectTemplateBuilder: fills an engine object template with named members, one chained call
// per member in the order they are to appear: plain values (in practice the templates of
// bound methods) and accessor properties with a getter and an optional setter. On the stack
// of the function that fills one template, on the isolate's thread.
#pragma once

#include <v8.h>

#include <string_view>

namespace host {

class ObjectTemplateBuilder {
 public:
  ObjectTemplateBuilder(v8::Isolate* isolate, v8::Local<v8::ObjectTemplate> templ)
      : isolate_(isolate), template_(templ) {}

  ObjectTemplateBuilder& SetValue(std::string_view name, v8::Local<v8::Data> value);
  // An empty setter makes the property read-only.
  ObjectTemplateBuilder& SetProperty(std::string_view name, v8::Local<v8::FunctionTemplate> getter,
                                     v8::Local<v8::FunctionTemplate> setter = {});
  // Hands out the template and leaves the builder empty.
  [[nodiscard]] v8::Local<v8::ObjectTemplate> Build();

 private:
  v8::Isolate* isolate_;
  v8::Local<v8::ObjectTemplate> template_;
};

}  // namespace host
