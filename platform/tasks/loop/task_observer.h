// TaskObserver: told before and after each task that a message loop runs, on the loop's
// thread. Registered with MessageLoop::AddTaskObserver; the loop does not own it, and it must
// be removed before it is destroyed (removing it from inside a notification is allowed).
#pragma once

#include "platform/tasks/loop/pending_task.h"

namespace tasks {

class TaskObserver {
 public:
  virtual void WillRunTask(const PendingTask& task) = 0;
  virtual void DidRunTask(const PendingTask& task) = 0;

 protected:
  virtual ~TaskObserver() = default;
};

}  // namespace tasks
