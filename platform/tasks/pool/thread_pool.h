// ThreadPool: worker threads for tasks that need no particular thread: parallel tasks and
// sequences (PoolSequence). The owner creates and destroys it; Shutdown (or destruction) lets
// running tasks finish, joins the workers and destroys the tasks not yet run on the calling
// thread. Posters and sequences may outlive it; their posts then fail. Any thread may post.
#pragma once

#include <memory>

#include "platform/tasks/callbacks/run_once_callback.h"
#include "platform/tasks/logging/source_location.h"
#include "platform/tasks/loop/pending_task.h"
#include "platform/tasks/loop/task_poster.h"
#include "platform/tasks/loop/task_traits.h"
#include "platform/tasks/pool/thread_pool_core.h"

namespace tasks {

class ThreadPool {
 public:
  explicit ThreadPool(int worker_count);
  ThreadPool(const ThreadPool&) = delete;
  ThreadPool& operator=(const ThreadPool&) = delete;
  ~ThreadPool();

  // The process-wide pool, started on first use and never destroyed; the host shuts it down
  // before the engine goes, so no pool task outlives the script environment.
  [[nodiscard]] static ThreadPool& Shared();
  // Shuts the shared pool down if it was ever started, and starts none; any thread.
  static void ShutdownSharedIfStarted();

  // Idempotent; must not be called from one of the pool's own tasks.
  void Shutdown();

  bool PostTask(const SourceLocation& from, RunOnceClosure task, TaskTraits traits = {});
  bool PostDelayedTask(const SourceLocation& from, RunOnceClosure task, TaskDelay delay,
                       TaskTraits traits = {});
  [[nodiscard]] std::shared_ptr<TaskPoster> CreateSequence(TaskTraits traits = {});
  [[nodiscard]] std::shared_ptr<TaskPoster> CreateTaskPoster(TaskTraits traits = {});

  [[nodiscard]] int worker_count() const { return core_->worker_count(); }

 private:
  const std::shared_ptr<ThreadPoolCore> core_;
};

}  // namespace tasks
