// IncomingTaskQueue: the thread-safe half of a MessageLoop, shared with the loop's
// TaskPosters so that they can outlive the loop. Any thread may post and wake; the other
// operations belong to the owner thread. Tasks are ordered by run time, then by post order.
// The queue owns the eventfd that ends the owner's wait: a post or Wake signals it only while
// the owner is between BeginWait and EndWait, so posts to a busy thread make no system call.
//
// Where a dropped task's bound arguments are destroyed:
// - posted while the queue accepts tasks but never run: on the owner thread, at Shutdown or
//   Close;
// - posted after Shutdown from the owner thread, or after Close from any thread: at once, in
//   the post call;
// - posted after Shutdown from another thread: kept and destroyed on the owner thread at its
//   next DestroyDroppedTasks or at Close.
#pragma once

#include <atomic>
#include <cstdint>
#include <limits>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "platform/tasks/callbacks/repeatable_callback.h"
#include "platform/tasks/callbacks/run_once_callback.h"
#include "platform/tasks/logging/source_location.h"
#include "platform/tasks/loop/pending_task.h"

namespace tasks {

class IncomingTaskQueue {
 public:
  IncomingTaskQueue();
  IncomingTaskQueue(const IncomingTaskQueue&) = delete;
  IncomingTaskQueue& operator=(const IncomingTaskQueue&) = delete;
  ~IncomingTaskQueue();

  // Any thread.
  bool Post(const SourceLocation& from, RunOnceClosure task, TaskDelay delay);
  void Wake();
  // Run on the posting thread, outside the queue's lock, after every accepted post.
  void SetWakeUpHook(RepeatableClosure hook);
  [[nodiscard]] bool IsOwnerThread() const { return std::this_thread::get_id() == owner_; }

  // Owner thread.
  [[nodiscard]] std::optional<PendingTask> TakeReadyTask();
  [[nodiscard]] bool HasReadyTask();
  [[nodiscard]] std::optional<TaskClock::time_point> NextRunTime();
  // The descriptor to wait on for posts and wakes; open for the queue's lifetime.
  [[nodiscard]] int wake_descriptor() const { return wake_descriptor_; }
  // How long the owner may wait, given its own limit (max: none): until the earliest queued
  // task, or a time already past when a task is ready or Wake was called (and consumed).
  // Until EndWait, posts and wakes signal the wake descriptor.
  struct Wait {
    TaskClock::time_point until;
    bool may_block;  // `until` is still to come.
  };
  [[nodiscard]] Wait BeginWait(TaskClock::time_point until);
  void EndWait();
  // Refuses further posts and destroys the queued tasks.
  void Shutdown();
  [[nodiscard]] bool IsShutDown();
  void DestroyDroppedTasks();
  // Shutdown and DestroyDroppedTasks for the last time: later posts are destroyed where made.
  void Close();

 private:
  enum class State { kAccepting, kShutDown, kClosed };
  enum class Closing { kKeepState, kCloseWhenEmpty };

  // Destroys the tasks of `list` (guarded by mutex_) outside the lock until the list stays
  // empty, since destroying a task may post another one.
  void Drain(std::vector<PendingTask> IncomingTaskQueue::*list, Closing closing);

  // Signals the wake descriptor if the owner waits and it is not signalled yet; with mutex_.
  [[nodiscard]] bool NeedsSignalLocked();
  void Signal();
  // Mirrors the earliest run time of queue_ into earliest_run_time_; with mutex_.
  void PublishEarliestLocked();

  static constexpr TaskClock::rep kNothingQueued = std::numeric_limits<TaskClock::rep>::max();

  const std::thread::id owner_;
  const int wake_descriptor_;
  std::mutex mutex_;
  // Guarded by mutex_: a heap ordered by (run_time, sequence_number), earliest first.
  std::vector<PendingTask> queue_;
  // Guarded by mutex_: tasks refused after Shutdown that wait for the owner thread.
  std::vector<PendingTask> dropped_;
  State state_ = State::kAccepting;  // Guarded by mutex_.
  bool woken_ = false;               // Guarded by mutex_.
  bool waiting_ = false;             // Guarded by mutex_.
  bool signalled_ = false;           // Guarded by mutex_.
  std::uint64_t next_sequence_ = 0;  // Guarded by mutex_.
  RepeatableClosure wake_up_hook_;   // Guarded by mutex_.
  // Written with mutex_ held, read without it: the owner's ready test.
  std::atomic<TaskClock::rep> earliest_run_time_ = kNothingQueued;
};

}  // namespace tasks
