#include "binding/function_callback_record.h"

#include <utility>

#include "binding/microtasks_scope.h"

namespace host {

FunctionCallbackRecord::FunctionCallbackRecord(v8::Isolate* isolate, Callback callback,
                                               FunctionCalls calls)
    : handle_(isolate, v8::External::New(isolate, this)),
      callback_(std::move(callback)),
      one_time_(calls == FunctionCalls::kOnce) {
  handle_.SetWeak(this, &FirstWeakPass, v8::WeakCallbackType::kParameter);
}

FunctionCallbackRecord::~FunctionCallbackRecord() { handle_.Reset(); }

v8::MaybeLocal<v8::Function> FunctionCallbackRecord::CreateFunction(v8::Isolate* isolate,
                                                                    Callback callback,
                                                                    FunctionCalls calls) {
  auto* record = new FunctionCallbackRecord(isolate, std::move(callback), calls);
  const v8::Local<v8::External> data = record->handle_.Get(isolate);
  // Should the engine refuse, the record goes with the unreferenced External.
  return v8::Function::New(isolate->GetCurrentContext(), &RunFunctionCallback, data, 0,
                           v8::ConstructorBehavior::kThrow);
}

void FunctionCallbackRecord::RunFunctionCallback(const v8::FunctionCallbackInfo<v8::Value>& info) {
  script::CallArguments args(info);
  auto* record = static_cast<FunctionCallbackRecord*>(info.Data().As<v8::External>()->Value());
  if (record->one_time_) {
    if (record->called_) {
      args.ThrowTypeError(kSecondCallMessage);
      return;
    }
    record->called_ = true;
  }
  // The record stays while the function runs: the function holds its External.
  const Callback callback = record->one_time_ ? std::move(record->callback_) : record->callback_;
  const MicrotasksScope microtasks(args.isolate(), MicrotasksScope::Checkpoint::kSkip);
  callback.Run(&args);
}

void FunctionCallbackRecord::FirstWeakPass(
    const v8::WeakCallbackInfo<FunctionCallbackRecord>& info) {
  // The engine requires the handle to be reset in the first pass and allows no other engine calls
  // there. Destroying the closure may run arbitrary destructors, so the deletion waits for the
  // second pass.
  info.GetParameter()->handle_.Reset();
  info.SetSecondPassCallback(&DeleteFunctionCallbackRecord);
}

void FunctionCallbackRecord::DeleteFunctionCallbackRecord(
    const v8::WeakCallbackInfo<FunctionCallbackRecord>& info) {
  delete info.GetParameter();
}

}  // namespace host
