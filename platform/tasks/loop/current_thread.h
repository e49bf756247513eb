// CurrentThread: posting to wherever the calling code runs: the thread-pool sequence whose
// task is running, else the calling thread's MessageLoop. Any thread.
#pragma once

#include <memory>

#include "platform/tasks/callbacks/run_once_callback.h"
#include "platform/tasks/logging/source_location.h"
#include "platform/tasks/loop/pending_task.h"
#include "platform/tasks/loop/task_poster.h"

namespace tasks {

class CurrentThread {
 public:
  // Null on a thread that has neither a running sequence task nor a message loop.
  [[nodiscard]] static std::shared_ptr<TaskPoster> GetTaskPoster();
  // False (the task is destroyed here) when there is no poster.
  static bool PostTask(const SourceLocation& from, RunOnceClosure task);
  static bool PostDelayedTask(const SourceLocation& from, RunOnceClosure task, TaskDelay delay);
};

}  // namespace tasks
