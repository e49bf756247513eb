// PoolTaskPoster: a TaskPoster for parallel tasks of the thread pool with fixed traits; its
// tasks may run in any order and at the same time. Made by ThreadPool::CreateTaskPoster;
// any thread.
#pragma once

#include <memory>

#include "platform/tasks/loop/task_poster.h"
#include "platform/tasks/loop/task_traits.h"
#include "platform/tasks/pool/thread_pool_core.h"

namespace tasks {

class PoolTaskPoster final : public TaskPoster {
 public:
  PoolTaskPoster(std::shared_ptr<ThreadPoolCore> core, TaskTraits traits)
      : core_(std::move(core)), traits_(traits) {}

  bool PostDelayedTask(const SourceLocation& from, RunOnceClosure task, TaskDelay delay) override {
    return core_->PostParallel(PendingTask{from, std::move(task), {}, 0}, delay, traits_);
  }
  // Parallel tasks belong to no sequence.
  [[nodiscard]] bool RunsTasksInCurrentSequence() const override { return false; }

 private:
  const std::shared_ptr<ThreadPoolCore> core_;
  const TaskTraits traits_;
};

}  // namespace tasks
