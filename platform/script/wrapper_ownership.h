// WrapperOwnership: the weak handle through which a script wrapper owns its native object.
// When the engine collects the wrapper, the first weak pass drops the handle and the second
// pass deletes the object. When the object is deleted first (by its owner, or by the exit
// clean-up, also between the two passes), destroying this member disowns it: the wrapper's
// pointer field is cleared and no pass reaches the deleted object. A member of the native
// object; used on the isolate's thread only.
#pragma once

#include <v8.h>

namespace script {

class WrapperOwnership {
 public:
  using DeleteFunction = void (*)(void* object);

  WrapperOwnership() = default;
  WrapperOwnership(const WrapperOwnership&) = delete;
  WrapperOwnership& operator=(const WrapperOwnership&) = delete;
  ~WrapperOwnership();

  // Binds `object` to `wrapper`, whose internal field `pointer_field` then holds `object`.
  // Once only.
  void Bind(v8::Isolate* isolate, v8::Local<v8::Object> wrapper, int pointer_field, void* object,
            DeleteFunction delete_object);

  // The wrapper, or an empty handle before Bind and once the wrapper is being collected.
  [[nodiscard]] v8::Local<v8::Object> Get() const;
  [[nodiscard]] bool IsBound() const { return !wrapper_.IsEmpty(); }
  // The wrapper has been collected and the object's deletion is still to come.
  [[nodiscard]] bool IsPendingDeletion() const { return wrapper_.IsEmpty() && pass_ != nullptr; }
  [[nodiscard]] v8::Isolate* isolate() const { return isolate_; }

 private:
  // Outlives the object while a second pass is pending; the pass deletes it.
  struct PendingPass {
    WrapperOwnership* owner;
    void* object;
    DeleteFunction delete_object;
  };

  static void FirstPass(const v8::WeakCallbackInfo<PendingPass>& info);
  static void SecondPass(const v8::WeakCallbackInfo<PendingPass>& info);

  v8::Isolate* isolate_ = nullptr;
  v8::Global<v8::Object> wrapper_;
  int pointer_field_ = 0;
  PendingPass* pass_ = nullptr;
};

}  // namespace script
