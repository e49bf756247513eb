// PoolSequence: a TaskPoster whose tasks run on the thread pool one at a time, in the order
// they became due (post order for undelayed tasks), never two at once, on any worker. While
// one of its tasks runs, CurrentThread::GetTaskPoster returns the sequence. Made by
// ThreadPool::CreateSequence; shared by its posters; any thread may post.
#pragma once

#include <deque>
#include <memory>
#include <mutex>

#include "platform/tasks/loop/pending_task.h"
#include "platform/tasks/loop/task_poster.h"
#include "platform/tasks/loop/task_traits.h"

namespace tasks {

class ThreadPoolCore;

class PoolSequence final : public TaskPoster, public std::enable_shared_from_this<PoolSequence> {
 public:
  PoolSequence(std::shared_ptr<ThreadPoolCore> core, TaskTraits traits);
  ~PoolSequence() override;

  bool PostDelayedTask(const SourceLocation& from, RunOnceClosure task, TaskDelay delay) override;
  [[nodiscard]] bool RunsTasksInCurrentSequence() const override;

  // For the pool: appends a due task; true when the sequence must now be scheduled.
  [[nodiscard]] bool Push(PendingTask task);
  // For the pool, on a worker: runs the oldest task; true when more are waiting.
  [[nodiscard]] bool RunNextTask();
  // For the pool once it cannot run tasks any more: destroys the waiting tasks here.
  void DropTasks();

 private:
  const std::shared_ptr<ThreadPoolCore> core_;
  const TaskTraits traits_;
  std::mutex mutex_;
  std::deque<PendingTask> tasks_;  // Guarded by mutex_.
  // Guarded by mutex_: true while the sequence is queued in the pool or running a task.
  bool scheduled_ = false;
};

}  // namespace tasks
