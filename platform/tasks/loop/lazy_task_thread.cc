/*
 * Starts the owned thread at the first accepted post and forwards posts to its poster. The test,
 * the start and the forwarding share one mutex, so simultaneous first posts start the thread once,
 * and a post that passed the stopped test is handed over before Stop can proceed.
 */
#include "platform/tasks/loop/lazy_task_thread.h"

#include <thread>
#include <utility>

namespace tasks {

LazyTaskThread::LazyTaskThread(std::string name) : thread_(std::move(name)) {}

LazyTaskThread::~LazyTaskThread() { Stop(); }

bool LazyTaskThread::PostDelayedTask(const SourceLocation& from, RunOnceClosure task,
                                     TaskDelay delay) {
  const std::lock_guard lock(mutex_);
  if (stopped_) return false;
  if (!started_) {
    thread_.Start();
    started_ = true;
  }
  return thread_.task_poster()->PostDelayedTask(from, std::move(task), delay);
}

bool LazyTaskThread::RunsTasksInCurrentSequence() const {
  const std::lock_guard lock(mutex_);
  return started_ && thread_.thread_id() == std::this_thread::get_id();
}

void LazyTaskThread::Stop() {
  {
    const std::lock_guard lock(mutex_);
    if (stopped_) return;
    // Posts are refused from here on, and a second Stop, such as the destructor's, returns early.
    stopped_ = true;
  }
  // Outside the lock: the thread's last tasks may still post here (and fail).
  thread_.Stop();
}

}  // namespace tasks
