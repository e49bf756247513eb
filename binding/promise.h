// Promise: the native side of a script promise. A bound method creates it (a context must be
// current), returns GetHandle() to the script, moves the Promise into the completion callback
// of its work and later settles it. Movable, not copyable; a moved-from Promise may only be
// destroyed or assigned to. Every operation but ResolvePromise runs on the isolate's thread.
#pragma once

#include <v8.h>

#include <string_view>

#include "binding/locker.h"
#include "binding/microtasks_scope.h"
#include "platform/script/value_converter.h"

namespace host {

class Promise {
 public:
  explicit Promise(v8::Isolate* isolate);
  Promise(Promise&& other) noexcept;
  Promise& operator=(Promise&& other) noexcept;
  Promise(const Promise&) = delete;
  Promise& operator=(const Promise&) = delete;
  ~Promise();

  // The promise object to return to the script.
  [[nodiscard]] v8::Local<v8::Promise> GetHandle() const;
  [[nodiscard]] v8::Local<v8::Context> GetContext() const;
  [[nodiscard]] v8::Local<v8::Promise::Resolver> GetResolver() const;

  // Settlement runs queued microtasks first (while the engine's locking facility is active)
  // and returns the engine's result, which callers may ignore.
  v8::Maybe<bool> Resolve();
  // Resolves with `value` converted by its script::ValueConverter in the promise's context.
  template <typename T>
  v8::Maybe<bool> Resolve(const T& value);
  v8::Maybe<bool> Reject(v8::Local<v8::Value> value);
  // Rejects with a script Error whose message is `message` (UTF-8).
  v8::Maybe<bool> RejectWithErrorMessage(std::string_view message);

  // Resolves `promise` with undefined: at once on the main thread or while the engine's
  // locking facility is inactive, otherwise in a task posted to the main thread. Any thread.
  static void ResolvePromise(Promise promise);
  // A promise object already fulfilled with undefined.
  [[nodiscard]] static v8::Local<v8::Promise> ResolvedPromise(v8::Isolate* isolate);

 private:
  enum class Settlement { kResolve, kReject };

  // Settles under the engine lock, with a microtask checkpoint first, in the stored context.
  template <typename MakeValue>
  v8::Maybe<bool> Settle(Settlement settlement, MakeValue make_value) {
    const Locker locker(isolate_);
    const v8::HandleScope handle_scope(isolate_);
    const MicrotasksScope microtasks(isolate_, MicrotasksScope::Checkpoint::kRun,
                                     v8::MicrotasksScope::kRunMicrotasks);
    const v8::Local<v8::Context> context = GetContext();
    const v8::Context::Scope context_scope(context);
    const v8::Local<v8::Promise::Resolver> resolver = GetResolver();
    v8::Local<v8::Value> value;
    {
      const v8::TryCatch try_catch(isolate_);
      value = make_value();
      // The engine cannot settle with no value; the script hears why instead of waiting.
      if (value.IsEmpty()) {
        // A terminating engine runs no script that could see the promise.
        if (try_catch.HasTerminated()) return v8::Nothing<bool>();
        settlement = Settlement::kReject;
        value = ConversionFailure(try_catch);
      }
    }
    return settlement == Settlement::kResolve ? resolver->Resolve(GetContext(), value)
                                              : resolver->Reject(GetContext(), value);
  }

  // The exception a failed conversion threw, or an Error saying that it failed.
  [[nodiscard]] v8::Local<v8::Value> ConversionFailure(const v8::TryCatch& try_catch) const;

  v8::Isolate* isolate_;
  v8::Global<v8::Context> context_;
  v8::Global<v8::Promise::Resolver> resolver_;
};

template <typename T>
v8::Maybe<bool> Promise::Resolve(const T& value) {
  return Settle(Settlement::kResolve,
                [this, &value] { return script::ConvertToScript(isolate_, value); });
}

}  // namespace host
