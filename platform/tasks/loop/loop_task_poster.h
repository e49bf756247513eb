// LoopTaskPoster: the TaskPoster of one MessageLoop. It shares the loop's IncomingTaskQueue,
// so it stays usable after the loop is gone (posts then fail and the task is destroyed in the
// post call). Any thread.
#pragma once

#include <memory>

#include "platform/tasks/loop/incoming_task_queue.h"
#include "platform/tasks/loop/task_poster.h"

namespace tasks {

class LoopTaskPoster final : public TaskPoster {
 public:
  explicit LoopTaskPoster(std::shared_ptr<IncomingTaskQueue> queue) : queue_(std::move(queue)) {}

  bool PostDelayedTask(const SourceLocation& from, RunOnceClosure task, TaskDelay delay) override {
    return queue_->Post(from, std::move(task), delay);
  }
  [[nodiscard]] bool RunsTasksInCurrentSequence() const override { return queue_->IsOwnerThread(); }

 private:
  const std::shared_ptr<IncomingTaskQueue> queue_;
};

}  // namespace tasks
