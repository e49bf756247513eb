// MessageLoop: the task queue of one thread, at most one per thread. Construct it on the
// thread it serves and destroy it there; tasks still queued (or refused after Shutdown) are
// destroyed on that thread by the destructor, and posts made later are dropped where they are
// made (see IncomingTaskQueue for every case). Other threads reach it only through its
// TaskPoster.
//
// A RunLoop drives it: RunReadyTask while tasks are due, WaitForWork in between. The wait is
// one system call over everything that can bring work: posts from other threads, the next
// delayed run time, and the descriptors watched on the loop (WatchDescriptor), whose
// callbacks WaitForWork runs as tasks. An idle loop sleeps in that call and uses no CPU.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "platform/tasks/callbacks/repeatable_callback.h"
#include "platform/tasks/loop/descriptor_readiness.h"
#include "platform/tasks/loop/descriptor_watch.h"
#include "platform/tasks/loop/incoming_task_queue.h"
#include "platform/tasks/loop/pending_task.h"
#include "platform/tasks/loop/task_observer.h"
#include "platform/tasks/loop/task_poster.h"
#include "platform/tasks/loop/wait_delegate.h"

namespace tasks {

class MessagePump;

class MessageLoop {
 public:
  MessageLoop();
  MessageLoop(const MessageLoop&) = delete;
  MessageLoop& operator=(const MessageLoop&) = delete;
  ~MessageLoop();

  // The loop of the calling thread, or null.
  [[nodiscard]] static MessageLoop* Current();

  [[nodiscard]] const std::shared_ptr<TaskPoster>& task_poster() const { return poster_; }

  // Observers are called in order of addition; loop thread only.
  void AddTaskObserver(TaskObserver* observer);
  void RemoveTaskObserver(TaskObserver* observer);

  // Runs the earliest task that is due, between the observers' calls; false when none is due.
  bool RunReadyTask();
  [[nodiscard]] bool IsIdle();
  [[nodiscard]] std::optional<TaskClock::time_point> NextDelayedRunTime();
  // Runs the before-wait hooks, then blocks until a task is due, `deadline` has passed, Wake
  // is called or a watch is due, and runs the callbacks of the watches that are due. Only
  // polls the watches when a task is due already. May return early.
  void WaitForWork(std::optional<TaskClock::time_point> deadline);
  // Any thread: ends the current or next WaitForWork.
  void Wake();
  // A wait that stands in for the pump's when this loop would block (null: none); it is told
  // of the loop's descriptors at once (see WaitDelegate). The delegate watches
  // pump_descriptor(), readable while the pump has work, for those it cannot cover itself.
  void SetWaitDelegate(WaitDelegate* delegate);
  [[nodiscard]] int pump_descriptor() const;
  // From the delegate's wait: the descriptor of watch `id` is ready for `readiness`. Runs the
  // watch's callback as a task, as the loop's own wait would, or reads the wake-up descriptor
  // (WaitDelegate::kWakeUpId). Posts made while the callback runs signal no wake-up: the wait
  // that called this blocks no more.
  void RunReadyWatch(std::uint64_t id, DescriptorReadiness readiness);
  // The hook runs on the posting thread after every accepted post, outside the queue's lock.
  void SetWakeUpHook(RepeatableClosure hook);

  // Watches `descriptor` on this loop (see DescriptorWatch); the handle is inactive when the
  // descriptor cannot be watched. `from` names the watch for task observers and traces.
  [[nodiscard]] DescriptorWatch WatchDescriptor(const SourceLocation& from, int descriptor,
                                                DescriptorReadiness readiness,
                                                DescriptorWatch::Callback callback);

  // Refuses later posts and destroys the queued tasks without running them.
  void Shutdown();
  [[nodiscard]] bool IsShutDown();
  // Destroys the tasks that other threads posted after Shutdown.
  void DestroyDroppedTasks();

 private:
  friend class RunLoop;

  void NotifyObservers(const PendingTask& task, void (TaskObserver::*notify)(const PendingTask&));
  void RunWatch(const SourceLocation& from, const DescriptorWatch::Callback& callback,
                DescriptorReadiness readiness);

  const std::shared_ptr<IncomingTaskQueue> queue_;
  const std::shared_ptr<TaskPoster> poster_;
  const std::shared_ptr<MessagePump> pump_;
  std::vector<TaskObserver*> observers_;
  WaitDelegate* wait_delegate_ = nullptr;
  // Removals during a notification leave null entries, dropped when the outermost one ends.
  int notification_depth_ = 0;
};

}  // namespace tasks
