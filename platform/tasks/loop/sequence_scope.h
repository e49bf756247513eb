// SequenceScope: marks the calling thread as running a task of a thread-pool sequence for the
// scope's life, so that CurrentThread::GetTaskPoster returns that sequence. Scopes nest;
// the thread pool opens them around each sequence task.
#pragma once

#include <memory>

#include "platform/tasks/loop/task_poster.h"

namespace tasks {

class SequenceScope {
 public:
  explicit SequenceScope(std::shared_ptr<TaskPoster> sequence);
  SequenceScope(const SequenceScope&) = delete;
  SequenceScope& operator=(const SequenceScope&) = delete;
  ~SequenceScope();

  // The sequence of the innermost scope on this thread, or null.
  [[nodiscard]] static const std::shared_ptr<TaskPoster>* Current();

 private:
  std::shared_ptr<TaskPoster> sequence_;
  SequenceScope* const outer_;
};

}  // namespace tasks
