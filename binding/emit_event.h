// Emitting events on script objects. Every emitting class's wrapper has an emit method (the
// script gives it one, usually an EventEmitter's); EmitEvent calls it with the event name first
// and the converted arguments after it. Cancellable events pass an event object first and read
// its cancel flag back (EmitEventWithResult); EmitFromNative is the entry for native code and
// does the whole: lock, scope, wrapper, event object, emit. CallWrapperMethod calls any method
// of a wrapper. An argument that converts to nothing stops the emit before any script runs.
// Isolate's thread only; all but EmitFromNative and CallWrapperMethod expect an open handle
// scope and a current context.
//
// Event and method names are internalised strings, kept per isolate (PropertyNameCache): the
// emitter uses the event name as a property key, so no lookup happens at each emit.
//
// Argument conversion: script handles pass unchanged; int32_t, bool, UTF-8 texts (std::string,
// std::string_view, literals), URLs and paths through their converters; UTF-16 texts and lists
// of them (WideStringToScript, WideStringVectorToScript); times as Dates (TimeToScriptDate);
// generic values (ConvertValueToScript); dictionaries (DictionaryToScript); native callbacks
// as script functions (CreateFunctionFromCallback); any other type through its ValueConverter.
#pragma once

#include <v8.h>

#include <array>
#include <chrono>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "binding/call_method_with_args.h"
#include "binding/event_keys.h"
#include "binding/event_object.h"
#include "binding/function_callback_record.h"
#include "binding/property_name_cache.h"
#include "binding/script_dictionary_access.h"
#include "binding/script_value_conversion.h"
#include "binding/wrappable_base.h"
#include "platform/script/script_dictionary.h"
#include "platform/script/script_wrappable.h"
#include "platform/script/string_conversion.h"
#include "platform/script/value_converter.h"
#include "platform/tasks/formats/value.h"
#include "platform/tasks/logging/check.h"

namespace host {

namespace internal {

template <typename T>
inline constexpr bool kIsLocal = false;
template <typename T>
inline constexpr bool kIsLocal<v8::Local<T>> = true;

template <typename T>
[[nodiscard]] v8::Local<v8::Value> EventArgumentToScript(v8::Isolate* isolate, const T& value) {
  using U = std::remove_cvref_t<T>;
  if constexpr (kIsLocal<U>) {
    return value;
  } else if constexpr (std::is_same_v<U, std::u16string>) {
    return WideStringToScript(isolate, value);
  } else if constexpr (std::is_same_v<U, std::vector<std::u16string>>) {
    return WideStringVectorToScript(isolate, value);
  } else if constexpr (std::is_same_v<U, std::chrono::system_clock::time_point>) {
    return TimeToScriptDate(isolate, value);
  } else if constexpr (std::is_same_v<U, tasks::Value>) {
    return ConvertValueToScript(isolate, value);
  } else if constexpr (std::is_same_v<U, script::ScriptDictionary>) {
    v8::Local<v8::Value> converted;
    return DictionaryToScript(&converted, isolate, value);
  } else if constexpr (std::is_same_v<U, FunctionCallbackRecord::Callback>) {
    return CreateFunctionFromCallback(isolate, value, FunctionCalls::kAny)
        .FromMaybe(v8::Local<v8::Function>());
  } else if constexpr (std::is_same_v<U, std::string_view> ||
                       std::is_convertible_v<U, const char*>) {
    return script::StringToScript(isolate, value);
  } else {
    return script::ValueConverter<U>::ToScript(isolate, value);
  }
}

template <typename... Args>
[[nodiscard]] v8::Local<v8::Value> EmitWithName(v8::Isolate* isolate, v8::Local<v8::Object> object,
                                                v8::Local<v8::String> name, const Args&... args) {
  std::array<v8::Local<v8::Value>, 1 + sizeof...(Args)> arguments{
      name, EventArgumentToScript(isolate, args)...};
  // An empty handle must never reach the engine as an argument.
  for (const v8::Local<v8::Value>& argument : arguments) {
    if (argument.IsEmpty()) return v8::False(isolate);
  }
  return CallMethodWithArgs(isolate, object, PropertyNameCache::Get<kEmitMethodName>(isolate),
                            arguments);
}

// The isolate lock for one emit. A thread that holds it already (the main thread inside its
// pump, mostly) takes no second locker: the engine's would only check the same and do nothing.
class LockerUnlessHeld {
 public:
  explicit LockerUnlessHeld(v8::Isolate* isolate) {
    if (!v8::Locker::IsLocked(isolate)) locker_.emplace(isolate);
  }
  LockerUnlessHeld(const LockerUnlessHeld&) = delete;
  LockerUnlessHeld& operator=(const LockerUnlessHeld&) = delete;

 private:
  std::optional<v8::Locker> locker_;
};

}  // namespace internal

// The emit method's result, or false when it produced none or an argument did not convert.
template <typename... Args>
v8::Local<v8::Value> EmitEvent(v8::Isolate* isolate, v8::Local<v8::Object> object,
                               std::string_view name, const Args&... args) {
  return internal::EmitWithName(isolate, object, PropertyNameCache::Get(isolate, name), args...);
}

// The same with a constant NUL-terminated name.
template <typename... Args>
v8::Local<v8::Value> EmitEvent(v8::Isolate* isolate, v8::Local<v8::Object> object, const char* name,
                               const Args&... args) {
  TASKS_CHECK(name != nullptr);
  return internal::EmitWithName(
      isolate, object, PropertyNameCache::Get(isolate, std::string_view(name, std::strlen(name))),
      args...);
}

// Emits with `event` first and returns its cancel flag (false when unset, unreadable, or when
// there is no event object, in which case nothing is emitted).
template <typename... Args>
bool EmitEventWithResult(v8::Isolate* isolate, v8::Local<v8::Object> object, std::string_view name,
                         v8::Local<v8::Object> event, const Args&... args) {
  if (event.IsEmpty()) return false;
  const v8::Local<v8::Context> context = isolate->GetCurrentContext();
  static_cast<void>(EmitEvent(isolate, object, name, v8::Local<v8::Value>(event), args...));
  v8::Local<v8::Value> flag;
  const v8::Local<v8::String> flag_key = PropertyNameCache::Get<kCancelFlagKey>(isolate);
  if (flag_key.IsEmpty() || !event->Get(context, flag_key).ToLocal(&flag)) return false;
  return flag->BooleanValue(isolate);
}

// The twin for WrappableBase classes: their own isolate and wrapper (false when it is gone).
template <typename... Args>
bool EmitEventWithResult(WrappableBase* object, std::string_view name, v8::Local<v8::Object> event,
                         const Args&... args) {
  const v8::Local<v8::Object> wrapper = object->GetWrapper();
  if (wrapper.IsEmpty()) return false;
  return EmitEventWithResult(object->isolate(), wrapper, name, event, args...);
}

// For a ScriptWrappable class: `isolate` is the process-wide one; the wrapper is made when the
// object has none. True when a handler cancelled the event; false when no wrapper can be had
// (no script then runs). Takes the isolate lock and a handle scope itself.
template <typename... Args>
bool EmitFromNative(v8::Isolate* isolate, script::ScriptWrappable* object, std::string_view name,
                    const Args&... args) {
  const internal::LockerUnlessHeld locker(isolate);
  const v8::HandleScope handle_scope(isolate);
  v8::Local<v8::Object> wrapper;
  if (!object->GetWrapper(isolate).ToLocal(&wrapper)) return false;
  return EmitEventWithResult(isolate, wrapper, name, CreateEventObject(isolate, wrapper), args...);
}

// For a WrappableBase class: its own isolate and wrapper; false once the wrapper is gone.
template <typename... Args>
bool EmitFromNative(WrappableBase* object, std::string_view name, const Args&... args) {
  v8::Isolate* isolate = object->isolate();
  if (isolate == nullptr) return false;
  const internal::LockerUnlessHeld locker(isolate);
  const v8::HandleScope handle_scope(isolate);
  const v8::Local<v8::Object> wrapper = object->GetWrapper();
  if (wrapper.IsEmpty()) return false;
  return EmitEventWithResult(isolate, wrapper, name, CreateEventObject(isolate, wrapper), args...);
}

// Calls `method_name` on the object's wrapper (made when it has none) with the converted
// arguments; empty when no wrapper can be had, false when the call produced nothing.
template <typename... Args>
v8::Local<v8::Value> CallWrapperMethod(v8::Isolate* isolate, script::ScriptWrappable* object,
                                       const char* method_name, const Args&... args) {
  v8::EscapableHandleScope handle_scope(isolate);
  v8::Local<v8::Object> wrapper;
  if (!object->GetWrapper(isolate).ToLocal(&wrapper)) return {};
  std::array<v8::Local<v8::Value>, sizeof...(Args)> arguments{
      internal::EventArgumentToScript(isolate, args)...};
  for (const v8::Local<v8::Value>& argument : arguments) {
    if (argument.IsEmpty()) return handle_scope.Escape(v8::False(isolate));
  }
  return handle_scope.Escape(CallMethodWithArgs(isolate, wrapper, method_name, arguments));
}

}  // namespace host
