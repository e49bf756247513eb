// TaskPoster: where tasks are posted: a thread's message loop, a sequence of the thread pool
// or the pool itself. Shared (std::shared_ptr) by everyone who posts; any thread may post.
// A post returns false when the destination can no longer run tasks (its loop has shut down
// or is gone); the task is then dropped without running. Where its bound arguments are
// destroyed is stated by each destination.
#pragma once

#include "platform/tasks/callbacks/run_once_callback.h"
#include "platform/tasks/logging/source_location.h"
#include "platform/tasks/loop/pending_task.h"

namespace tasks {

class TaskPoster {
 public:
  TaskPoster() = default;
  TaskPoster(const TaskPoster&) = delete;
  TaskPoster& operator=(const TaskPoster&) = delete;
  virtual ~TaskPoster() = default;

  bool PostTask(const SourceLocation& from, RunOnceClosure task) {
    return PostDelayedTask(from, std::move(task), TaskDelay::zero());
  }
  // The task runs no earlier than `delay` from now; negative delays count as zero.
  virtual bool PostDelayedTask(const SourceLocation& from, RunOnceClosure task,
                               TaskDelay delay) = 0;

  // True on the thread (or while running a task of the sequence) that runs this poster's tasks.
  [[nodiscard]] virtual bool RunsTasksInCurrentSequence() const = 0;
};

}  // namespace tasks
