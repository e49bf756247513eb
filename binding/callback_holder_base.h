// CallbackHolderBase: holder of one bound native callback, reached from script functions
// through the engine External value that points at it. The engine owns it through a weak
// handle to that External: the first weak pass drops the handle, the second deletes the
// holder. No native code deletes a holder. Isolate's thread only.
#pragma once

#include <v8.h>

namespace host {

class CallbackHolderBase {
 public:
  CallbackHolderBase(const CallbackHolderBase&) = delete;
  CallbackHolderBase& operator=(const CallbackHolderBase&) = delete;

  // The External in the current handle scope; empty once the first weak pass has run.
  [[nodiscard]] v8::Local<v8::External> GetHandle(v8::Isolate* isolate) const;

 protected:
  explicit CallbackHolderBase(v8::Isolate* isolate);
  virtual ~CallbackHolderBase();

 private:
  static void FirstWeakCallback(const v8::WeakCallbackInfo<CallbackHolderBase>& info);
  static void SecondWeakCallback(const v8::WeakCallbackInfo<CallbackHolderBase>& info);

  v8::Global<v8::External> handle_;
};

}  // namespace host
