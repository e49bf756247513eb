/*
 * Keeps a queue of tasks that pool workers run one at a time. The push that turns scheduled_ on
 * makes its caller queue the sequence in the pool; the flag then stays on while tasks wait or run,
 * so no second worker gets the sequence. RunNextTask clears it once the queue is empty.
 */
#include "platform/tasks/pool/pool_sequence.h"

#include <utility>

#include "platform/tasks/logging/check.h"
#include "platform/tasks/loop/sequence_scope.h"
#include "platform/tasks/pool/blocking_check.h"
#include "platform/tasks/pool/thread_pool_core.h"

namespace tasks {

PoolSequence::PoolSequence(std::shared_ptr<ThreadPoolCore> core, TaskTraits traits)
    : core_(std::move(core)), traits_(traits) {}

PoolSequence::~PoolSequence() = default;

bool PoolSequence::PostDelayedTask(const SourceLocation& from, RunOnceClosure task,
                                   TaskDelay delay) {
  PendingTask pending{from, std::move(task), TaskClock::now(), 0};
  if (delay > TaskDelay::zero()) {
    return core_->PostDelayedToSequence(shared_from_this(), std::move(pending), delay);
  }
  // Push has released mutex_ by now. The pool calls Push with its own lock held, so taking that
  // lock under mutex_ could deadlock.
  if (Push(std::move(pending)) && !core_->ScheduleSequence(shared_from_this())) {
    DropTasks();
    return false;
  }
  return true;
}

bool PoolSequence::RunsTasksInCurrentSequence() const {
  const std::shared_ptr<TaskPoster>* current = SequenceScope::Current();
  return current != nullptr && current->get() == this;
}

bool PoolSequence::Push(PendingTask task) {
  std::lock_guard lock(mutex_);
  tasks_.push_back(std::move(task));
  return !std::exchange(scheduled_, true);
}

bool PoolSequence::RunNextTask() {
  {
    PendingTask pending;
    {
      std::lock_guard lock(mutex_);
      TASKS_CHECK(!tasks_.empty());
      pending = std::move(tasks_.front());
      tasks_.pop_front();
    }
    const SequenceScope scope(shared_from_this());
    const bool previous =
        internal::SetBlockingDisallowed(traits_.blocking == Blocking::kNotAllowed);
    std::move(pending.task).Run();
    internal::SetBlockingDisallowed(previous);
  }
  // The task ran unlocked and may have posted more here; those pushes left the scheduling to this
  // return value.
  std::lock_guard lock(mutex_);
  if (tasks_.empty()) scheduled_ = false;
  return scheduled_;
}

void PoolSequence::DropTasks() {
  // Declared before the lock, so the tasks are destroyed after its release and their arguments may
  // post here again.
  std::deque<PendingTask> doomed;
  std::lock_guard lock(mutex_);
  doomed.swap(tasks_);
  scheduled_ = false;
}

}  // namespace tasks
