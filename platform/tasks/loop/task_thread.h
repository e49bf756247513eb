// TaskThread: a thread of its own that runs a MessageLoop. Start and Stop from the thread that
// owns the TaskThread. Stop runs the tasks posted before it, then shuts the loop down: tasks
// left or posted later are destroyed without running, on the thread while it lives and in
// the post call once it has ended. The poster stays valid after Stop.
#pragma once

#include <memory>
#include <string>
#include <thread>

#include "platform/tasks/callbacks/repeatable_callback.h"
#include "platform/tasks/loop/task_poster.h"

namespace tasks {

class TaskThread {
 public:
  explicit TaskThread(std::string name);
  TaskThread(const TaskThread&) = delete;
  TaskThread& operator=(const TaskThread&) = delete;
  ~TaskThread();

  // Returns once the thread's loop accepts tasks.
  void Start();
  void Stop();

  [[nodiscard]] bool IsRunning() const { return thread_.joinable(); }
  // Null before Start.
  [[nodiscard]] const std::shared_ptr<TaskPoster>& task_poster() const { return poster_; }
  [[nodiscard]] std::thread::id thread_id() const { return thread_.get_id(); }

 private:
  const std::string name_;
  std::thread thread_;
  std::shared_ptr<TaskPoster> poster_;
  RepeatableClosure quit_;
};

}  // namespace tasks
