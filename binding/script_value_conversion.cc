#include "binding/script_value_conversion.h"

#include <utility>

#include "binding/locker.h"
#include "binding/microtasks_scope.h"
#include "platform/script/string_conversion.h"
#include "platform/tasks/bind.h"
#include "platform/tasks/utf_conversion.h"

namespace host {

using v8::Isolate;
using v8::Local;
using v8::Value;

bool ConvertScriptValueToUrl(Isolate* isolate, Local<Value> value, tasks::Url* out) {
  std::string text;
  if (!script::ScriptStringToUtf8(isolate, value, &text)) return false;
  *out = tasks::Url::Parse(text);
  return true;
}

bool ConvertScriptValueToCallback(Isolate* isolate, Local<Value> value,
                                  tasks::RepeatableClosure* out) {
  if (value.IsEmpty() || !value->IsFunction()) return false;
  *out =
      tasks::BindRepeatable(&RunScriptFunction, isolate, RefCountedGlobal::Create(isolate, value));
  return true;
}

void RunScriptFunction(Isolate* isolate, const RefCountedGlobal& function) {
  const Locker locker(isolate);
  const v8::HandleScope handle_scope(isolate);
  if (!function.IsValid()) return;
  const MicrotasksScope microtasks(isolate, true);
  const Local<v8::Function> local = function.NewHandle(isolate).As<v8::Function>();
  Local<v8::Context> context;
  if (!local->GetCreationContext().ToLocal(&context)) return;
  const v8::Context::Scope context_scope(context);
  const v8::MaybeLocal<Value> ignored = local->Call(context, local, 0, nullptr);
  static_cast<void>(ignored);
}

bool ConvertScriptValueToPath(Isolate* isolate, Local<Value> value, tasks::FilePath* out) {
  if (value->IsNull()) return true;
  Local<v8::String> text;
  // A value whose string form throws (a symbol, a throwing toString) is not a path.
  if (!value->ToString(isolate->GetCurrentContext()).ToLocal(&text)) return false;
  if (text->Length() == 0) {
    *out = tasks::FilePath();
    return true;
  }
  std::u16string wide;
  std::string utf8;
  if (!value->IsString() || !script::ScriptStringToUtf16(isolate, value, &wide) ||
      !tasks::Utf16ToUtf8(wide, &utf8)) {
    return false;
  }
  *out = tasks::FilePath(std::move(utf8));
  return true;
}

Local<v8::String> WideStringToScript(Isolate* isolate, std::u16string_view text) {
  const std::u16string copy(text);
  return script::String16ToScript(isolate, copy);
}

Local<v8::Array> WideStringVectorToScript(Isolate* isolate,
                                          const std::vector<std::u16string>& texts) {
  const Local<v8::Context> context = isolate->GetCurrentContext();
  const Local<v8::Array> array = v8::Array::New(isolate, static_cast<int>(texts.size()));
  for (size_t i = 0; i < texts.size(); ++i) {
    const Local<v8::String> element = WideStringToScript(isolate, texts[i]);
    if (element.IsEmpty() ||
        !array->Set(context, static_cast<uint32_t>(i), element).FromMaybe(false)) {
      return {};
    }
  }
  return array;
}

}  // namespace host
