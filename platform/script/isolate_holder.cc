/*
 * Completes the set-up of an isolate the caller allocated, applies the mode record to it, and ends
 * its life on destruction.
 */
#include "platform/script/isolate_holder.h"

#include <utility>

#include "platform/script/class_template_cache.h"
#include "platform/tasks/logging/check.h"

namespace script {

IsolateHolder::IsolateHolder(std::shared_ptr<tasks::TaskPoster> task_runner,
                             const IsolateModes& modes, v8::Isolate* isolate,
                             v8::ArrayBuffer::Allocator* allocator)
    : task_runner_(std::move(task_runner)), modes_(modes), isolate_(isolate) {
  TASKS_CHECK(isolate_ != nullptr && allocator != nullptr);
  v8::Isolate::CreateParams params;
  params.array_buffer_allocator = allocator;
  // The setters below act on an initialised isolate, so this comes first.
  v8::Isolate::Initialize(isolate_, params);
  isolate_->SetMicrotasksPolicy(static_cast<v8::MicrotasksPolicy>(modes_.microtasks_policy));
  // Any non-zero word, 2 as much as 1, turns the mode on.
  isolate_->SetAllowAtomicsWait(modes_.allow_atomics_wait != 0);
  isolate_->SetCaptureStackTraceForUncaughtExceptions(
      modes_.capture_stack_for_uncaught_exceptions != 0);
}

IsolateHolder::~IsolateHolder() {
  // Must precede Dispose, after which the isolate pointer is no longer valid.
  ClassTemplateCache::Clear(isolate_);
  isolate_->Dispose();
}

}  // namespace script
