/*
 * Settles microtask timing at construction: the locker branch leaves the optional empty, so only
 * the other branch has a scope to close.
 */
#include "binding/microtasks_scope.h"

namespace host {

MicrotasksScope::MicrotasksScope(v8::Isolate* isolate, bool skip_checkpoint,
                                 v8::MicrotasksScope::Type type) {
  if (v8::Locker::IsActive()) {
    if (!skip_checkpoint) isolate->PerformMicrotaskCheckpoint();
    return;
  }
  scope_.emplace(isolate, type);
}

}  // namespace host
