// CreateFunctionFromCallback: makes a script function that hands its raw call record (cursor
// at the first argument) to a native closure, optionally only once. Each function carries its
// FunctionCallbackRecord as engine-internal data, which no script can reach or replace; the
// once-and-called state lives in the record, so no property of any script object changes it.
// The closure of a one-time function is released by its call; the record itself goes when the
// engine collects the function. A second call of a one-time function throws and runs nothing.
// Isolate's thread only.
#pragma once

#include <v8.h>

#include <string_view>

#include "platform/script/call_arguments.h"
#include "platform/tasks/callbacks/repeatable_callback.h"

namespace host {

inline constexpr std::string_view kSecondCallMessage = "This function can only be called once";

// How often a function made from a callback may be called.
enum class FunctionCalls { kAny, kOnce };

class FunctionCallbackRecord {
 public:
  using Callback = tasks::RepeatableCallback<void(script::CallArguments*)>;

  FunctionCallbackRecord(const FunctionCallbackRecord&) = delete;
  FunctionCallbackRecord& operator=(const FunctionCallbackRecord&) = delete;

  // Empty only when the engine cannot make the function.
  [[nodiscard]] static v8::MaybeLocal<v8::Function> CreateFunction(v8::Isolate* isolate,
                                                                   Callback callback,
                                                                   FunctionCalls calls);

 private:
  FunctionCallbackRecord(v8::Isolate* isolate, Callback callback, FunctionCalls calls);
  ~FunctionCallbackRecord();

  static void RunFunctionCallback(const v8::FunctionCallbackInfo<v8::Value>& info);
  static void FirstWeakPass(const v8::WeakCallbackInfo<FunctionCallbackRecord>& info);
  static void DeleteFunctionCallbackRecord(
      const v8::WeakCallbackInfo<FunctionCallbackRecord>& info);

  v8::Global<v8::External> handle_;
  Callback callback_;
  bool one_time_;
  bool called_ = false;
};

[[nodiscard]] inline v8::MaybeLocal<v8::Function> CreateFunctionFromCallback(
    v8::Isolate* isolate, FunctionCallbackRecord::Callback callback, FunctionCalls calls) {
  return FunctionCallbackRecord::CreateFunction(isolate, std::move(callback), calls);
}

}  // namespace host
