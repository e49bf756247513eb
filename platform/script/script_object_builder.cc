#include "platform/script/script_object_builder.h"

#include "platform/script/string_conversion.h"
#include "platform/tasks/logging/check.h"

namespace script {

void ScriptObjectBuilder::SetValue(std::string_view key, v8::Local<v8::Value> value) {
  const v8::Local<v8::String> name = StringToPropertyName(isolate_, key);
  TASKS_CHECK(!name.IsEmpty() && !value.IsEmpty());
  // A data property of a fresh object: no setter or prototype chain can be in the way.
  TASKS_CHECK(
      object_->CreateDataProperty(isolate_->GetCurrentContext(), name, value).FromMaybe(false));
}

}  // namespace script
