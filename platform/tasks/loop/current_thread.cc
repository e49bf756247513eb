/*
 * Finds the poster for the calling code and forwards the task to it, with the lookup made anew for
 * each post. The running sequence is asked before the message loop, so a sequence task posts back
 * to its own sequence even if its thread has a loop too.
 */
#include "platform/tasks/loop/current_thread.h"

#include <utility>

#include "platform/tasks/loop/message_loop.h"
#include "platform/tasks/loop/sequence_scope.h"

namespace tasks {

std::shared_ptr<TaskPoster> CurrentThread::GetTaskPoster() {
  if (const std::shared_ptr<TaskPoster>* sequence = SequenceScope::Current()) return *sequence;
  if (MessageLoop* loop = MessageLoop::Current()) return loop->task_poster();
  return nullptr;
}

bool CurrentThread::PostTask(const SourceLocation& from, RunOnceClosure task) {
  return PostDelayedTask(from, std::move(task), TaskDelay::zero());
}

bool CurrentThread::PostDelayedTask(const SourceLocation& from, RunOnceClosure task,
                                    TaskDelay delay) {
  const std::shared_ptr<TaskPoster> poster = GetTaskPoster();
  if (!poster) return false;
  return poster->PostDelayedTask(from, std::move(task), delay);
}

}  // namespace tasks
