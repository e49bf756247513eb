/*
 * Keeps a per-thread stack of task posters: each scope remembers the one it covers and restores it
 * when destroyed, so scopes must end in reverse order.
 */
#include "platform/tasks/loop/sequence_scope.h"

#include <utility>

namespace tasks {
namespace {

thread_local SequenceScope* innermost_scope = nullptr;

}  // namespace

SequenceScope::SequenceScope(std::shared_ptr<TaskPoster> sequence)
    : sequence_(std::move(sequence)), outer_(innermost_scope) {
  innermost_scope = this;
}

SequenceScope::~SequenceScope() { innermost_scope = outer_; }

const std::shared_ptr<TaskPoster>* SequenceScope::Current() {
  return innermost_scope != nullptr ? &innermost_scope->sequence_ : nullptr;
}

}  // namespace tasks
