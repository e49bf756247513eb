/*
 * Ties a native object's lifetime to its script wrapper through a weak handle and a heap record
 * passed to both weak callbacks. Either the second pass deletes the object, or the destructor runs
 * first and cuts the link.
 */
#include "platform/script/wrapper_ownership.h"

#include "platform/tasks/logging/check.h"

namespace script {

WrapperOwnership::~WrapperOwnership() {
  if (!wrapper_.IsEmpty()) {
    v8::HandleScope handle_scope(isolate_);
    wrapper_.Get(isolate_)->SetAlignedPointerInInternalField(pointer_field_, nullptr);
    wrapper_.ClearWeak();
    wrapper_.Reset();
    // With the weak callback cancelled, no pass will free the record.
    delete pass_;
  } else if (pass_ != nullptr) {
    // The engine's second pass is still to come; it frees the record and deletes nothing.
    pass_->object = nullptr;
    pass_->owner = nullptr;
  }
}

void WrapperOwnership::Bind(v8::Isolate* isolate, v8::Local<v8::Object> wrapper, int pointer_field,
                            void* object, DeleteFunction delete_object) {
  TASKS_CHECK(wrapper_.IsEmpty() && pass_ == nullptr);
  isolate_ = isolate;
  pointer_field_ = pointer_field;
  wrapper->SetAlignedPointerInInternalField(pointer_field, object);
  pass_ = new PendingPass{this, object, delete_object};
  wrapper_.Reset(isolate, wrapper);
  wrapper_.SetWeak(pass_, &FirstPass, v8::WeakCallbackType::kParameter);
}

v8::Local<v8::Object> WrapperOwnership::Get() const {
  if (wrapper_.IsEmpty()) return {};
  return wrapper_.Get(isolate_);
}

void WrapperOwnership::FirstPass(const v8::WeakCallbackInfo<PendingPass>& info) {
  PendingPass* pass = info.GetParameter();
  // V8 requires the first pass to reset the handle; work such as deleting the object has to wait
  // for the second.
  pass->owner->wrapper_.Reset();
  info.SetSecondPassCallback(&SecondPass);
}

void WrapperOwnership::SecondPass(const v8::WeakCallbackInfo<PendingPass>& info) {
  PendingPass* pass = info.GetParameter();
  if (pass->object != nullptr) {
    // Cleared first because the delete runs the owner's destructor, which would otherwise write to
    // the record.
    pass->owner->pass_ = nullptr;
    pass->delete_object(pass->object);
  }
  delete pass;
}

}  // namespace script
