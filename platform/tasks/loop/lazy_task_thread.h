// LazyTaskThread: a TaskPoster onto a thread of its own that its first post starts, so that a
// process that never posts to it never has the thread. Its tasks run one at a time, in post
// order (delayed ones when due), with blocking allowed. Stop, also run by the destructor, runs
// the undelayed tasks posted before it, then ends and joins the thread (a thread never started
// is not started for it); delayed tasks not yet due are destroyed. Posts after Stop fail, and
// their task is destroyed in the post call. Any thread may post; Stop belongs to the owner and must
// not be called from the thread itself.
#pragma once

#include <mutex>
#include <string>

#include "platform/tasks/loop/task_poster.h"
#include "platform/tasks/loop/task_thread.h"

namespace tasks {

class LazyTaskThread final : public TaskPoster {
 public:
  explicit LazyTaskThread(std::string name);
  ~LazyTaskThread() override;

  bool PostDelayedTask(const SourceLocation& from, RunOnceClosure task, TaskDelay delay) override;
  [[nodiscard]] bool RunsTasksInCurrentSequence() const override;

  void Stop();

 private:
  mutable std::mutex mutex_;
  // Guarded by mutex_ until stopped_ is set; Stop alone touches it after that.
  TaskThread thread_;
  bool started_ = false;  // Guarded by mutex_.
  bool stopped_ = false;  // Guarded by mutex_.
};

}  // namespace tasks
