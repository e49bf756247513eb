// ThreadPoolCore: the shared state and worker threads of a ThreadPool. Shared with the pool's
// sequences and posters so that they may outlive the pool: posts then fail and the task is
// destroyed in the post call. Workers start on demand, up to the pool's worker count, so that a
// process that posts little never pays for threads it does not use. Any thread may post;
// Shutdown belongs to the pool's owner.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/tasks/loop/pending_task.h"
#include "platform/tasks/loop/task_traits.h"

namespace tasks {

class PoolSequence;

class ThreadPoolCore {
 public:
  // What the workers are called in the process's thread list.
  static constexpr const char* kWorkerThreadName = "pool worker";

  explicit ThreadPoolCore(int worker_count);
  ThreadPoolCore(const ThreadPoolCore&) = delete;
  ThreadPoolCore& operator=(const ThreadPoolCore&) = delete;
  ~ThreadPoolCore();

  // A task of no sequence; it may run alongside any other.
  bool PostParallel(PendingTask task, TaskDelay delay, TaskTraits traits);
  // Holds a sequence task until `delay` has passed, then hands it to the sequence.
  bool PostDelayedToSequence(std::shared_ptr<PoolSequence> sequence, PendingTask task,
                             TaskDelay delay);
  // Queues a sequence that has a task to run; false once the pool is shut down.
  bool ScheduleSequence(std::shared_ptr<PoolSequence> sequence);

  // Lets running tasks finish, joins the workers and destroys every task not yet run on the
  // calling thread. Must not be called from a worker.
  void Shutdown();
  [[nodiscard]] int worker_count() const { return worker_count_; }

 private:
  struct WorkItem {
    // Null for a parallel task; otherwise the sequence runs its next task and `task` is empty.
    std::shared_ptr<PoolSequence> sequence;
    PendingTask task;
    TaskTraits traits;
  };

  void WorkerMain();
  void RunWorkItem(WorkItem item);
  // Moves delayed items that are due to the ready queue; mutex_ held.
  void PromoteDueItems();
  // Wakes a waiting worker not yet woken, else starts one while below the count; mutex_ held.
  void WakeOrStartWorker();
  static void DropItems(std::deque<WorkItem> items);

  const int worker_count_;
  std::mutex mutex_;
  std::condition_variable work_posted_;
  std::deque<WorkItem> ready_;              // Guarded by mutex_.
  std::vector<WorkItem> delayed_;           // Guarded by mutex_: a heap, earliest run time first.
  std::uint64_t next_sequence_number_ = 0;  // Guarded by mutex_.
  bool shut_down_ = false;                  // Guarded by mutex_.
  int idle_workers_ = 0;                    // Guarded by mutex_: workers waiting.
  int woken_workers_ = 0;                   // Guarded by mutex_: of those, notified since.
  std::vector<std::thread> workers_;        // Guarded by mutex_ until shut down.
};

}  // namespace tasks
