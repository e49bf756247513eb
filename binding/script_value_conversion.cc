/*
 * Script values are checked and turned into native ones, and native text, times and value trees
 * into script values. Towards native, a false return means the value was refused; towards script,
 * an empty handle means failure, except that a time falls back to null. Functions take a longer
 * path: ConvertScriptValueToCallback binds one through a counted global handle, and
 * RunScriptFunction later enters the isolate again and calls it.
 */
#include "binding/script_value_conversion.h"

#include <utility>

#include "binding/locker.h"
#include "binding/microtasks_scope.h"
#include "platform/script/string_conversion.h"
#include "platform/tasks/callbacks/bind.h"
#include "platform/tasks/strings/utf_conversion.h"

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
  // The empty test comes first because IsFunction must not be called through an empty handle. The
  // function is bound as a RefCountedGlobal, since a Local dies with its handle scope while the
  // closure outlives this call.
  if (value.IsEmpty() || !value->IsFunction()) return false;
  *out =
      tasks::BindRepeatable(&RunScriptFunction, isolate, RefCountedGlobal::Create(isolate, value));
  return true;
}

void RunScriptFunction(Isolate* isolate, const RefCountedGlobal& function) {
  // The lock precedes the handle scope because making handles needs the isolate held.
  const Locker locker(isolate);
  const v8::HandleScope handle_scope(isolate);
  if (!function.IsValid()) return;
  const MicrotasksScope microtasks(isolate, MicrotasksScope::Checkpoint::kSkip);
  const Local<v8::Function> local = function.NewHandle(isolate).As<v8::Function>();
  Local<v8::Context> context;
  // No context is assumed to be entered, so the call uses the one the function was created in;
  // without one nothing is called.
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
  // This precedes the string test below, so an empty array, whose string form is "", gives the
  // empty path, while 42 ("42") and undefined ("undefined") go on and are refused as non-strings.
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
    // An exception (Nothing) and a plain false both count as failure, and the array filled so far
    // is dropped.
    if (element.IsEmpty() ||
        !array->Set(context, static_cast<uint32_t>(i), element).FromMaybe(false)) {
      return {};
    }
  }
  return array;
}

Local<Value> TimeToScriptDate(Isolate* isolate, std::chrono::system_clock::time_point time) {
  // Fractions are kept here: 1,500,250 microseconds after the epoch become 1500.25.
  const double milliseconds =
      std::chrono::duration<double, std::milli>(time.time_since_epoch()).count();
  Local<Value> date;
  if (!v8::Date::New(isolate->GetCurrentContext(), milliseconds).ToLocal(&date))
    return v8::Null(isolate);
  return date;
}

Local<Value> ConvertValueToScript(Isolate* isolate, const tasks::Value& value) {
  // Each level of the recursion has its own scope, so the handles made for children are released
  // on return and just the level's result is escaped to its parent.
  v8::EscapableHandleScope handle_scope(isolate);
  const Local<v8::Context> context = isolate->GetCurrentContext();
  Local<Value> result;
  switch (value.type()) {
    case tasks::Value::Type::kNone:
      result = v8::Null(isolate);
      break;
    case tasks::Value::Type::kBoolean:
      result = v8::Boolean::New(isolate, *value.GetIfBool());
      break;
    case tasks::Value::Type::kInteger:
      result = v8::Integer::New(isolate, *value.GetIfInt());
      break;
    case tasks::Value::Type::kDouble:
      result = v8::Number::New(isolate, *value.GetIfDouble());
      break;
    case tasks::Value::Type::kString:
      result = script::StringToScript(isolate, *value.GetIfString());
      break;
    case tasks::Value::Type::kDictionary: {
      const Local<v8::Object> object = v8::Object::New(isolate);
      for (const auto& [key, child] : *value.GetIfDictionary()) {
        const Local<Value> converted = ConvertValueToScript(isolate, child);
        const Local<v8::String> name = script::StringToScript(isolate, key);
        // CreateDataProperty defines an own property without running setters, so a key such as
        // "__proto__" becomes ordinary data instead of changing the object's prototype.
        if (converted.IsEmpty() || name.IsEmpty() ||
            !object->CreateDataProperty(context, name, converted).FromMaybe(false)) {
          return {};
        }
      }
      result = object;
      break;
    }
    case tasks::Value::Type::kList: {
      const tasks::Value::List& list = *value.GetIfList();
      const Local<v8::Array> array = v8::Array::New(isolate, static_cast<int>(list.size()));
      for (size_t i = 0; i < list.size(); ++i) {
        const Local<Value> converted = ConvertValueToScript(isolate, list[i]);
        if (converted.IsEmpty() ||
            !array->CreateDataProperty(context, static_cast<uint32_t>(i), converted)
                 .FromMaybe(false)) {
          return {};
        }
      }
      result = array;
      break;
    }
  }
  if (result.IsEmpty()) return {};
  return handle_scope.Escape(result);
}

}  // namespace host
