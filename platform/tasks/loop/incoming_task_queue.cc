/*
 * Keeps immediate and delayed tasks in one heap and lets the owner sleep until the earliest is due
 * or another thread signals. The owner takes ready tasks, calls BeginWait, waits on the descriptor
 * if it may block, and then calls EndWait. BeginWait examines the queue under the mutex that Post
 * uses, so a post comes either before that look or after waiting_ is set, and is not missed.
 */
#include "platform/tasks/loop/incoming_task_queue.h"

#include <sys/eventfd.h>
#include <unistd.h>

#include <algorithm>
#include <utility>

#include "platform/tasks/logging/check.h"

namespace tasks {
namespace {

// std::push_heap keeps the largest element first; this puts the earliest task there.
bool RunsLater(const PendingTask& a, const PendingTask& b) {
  if (a.run_time != b.run_time) return a.run_time > b.run_time;
  return a.sequence_number > b.sequence_number;
}

// Caps the sum instead of overflowing: with now at 100 and a maximum of 1000, a delay of 950
// exceeds the 900 left and gives 1000. A negative delay counts as none.
TaskClock::time_point RunTimeAfter(TaskClock::time_point now, TaskDelay delay) {
  if (delay <= TaskDelay::zero()) return now;
  if (delay > TaskClock::time_point::max() - now) return TaskClock::time_point::max();
  return now + delay;
}

}  // namespace

IncomingTaskQueue::IncomingTaskQueue()
    : owner_(std::this_thread::get_id()), wake_descriptor_(eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)) {
  TASKS_CHECK(wake_descriptor_ >= 0);
}

IncomingTaskQueue::~IncomingTaskQueue() { close(wake_descriptor_); }

bool IncomingTaskQueue::Post(const SourceLocation& from, RunOnceClosure task, TaskDelay delay) {
  // Declared before the lock so that a refused task is destroyed after the lock is released.
  PendingTask pending{from, std::move(task), {}, 0};
  RepeatableClosure hook;
  bool signal = false;
  {
    std::lock_guard lock(mutex_);
    switch (state_) {
      case State::kAccepting:
        pending.run_time = RunTimeAfter(TaskClock::now(), delay);
        pending.sequence_number = next_sequence_++;
        queue_.push_back(std::move(pending));
        std::push_heap(queue_.begin(), queue_.end(), RunsLater);
        PublishEarliestLocked();
        // Copied here and run after the lock is released, so the hook may call into the queue
        // without deadlocking on the mutex.
        hook = wake_up_hook_;
        signal = NeedsSignalLocked();
        break;
      case State::kShutDown:
        if (!IsOwnerThread()) dropped_.push_back(std::move(pending));
        return false;
      case State::kClosed:
        return false;
    }
  }
  if (signal) Signal();
  if (hook) hook.Run();
  return true;
}

void IncomingTaskQueue::Wake() {
  bool signal;
  {
    std::lock_guard lock(mutex_);
    // Remembered even when nobody waits, so a wake that arrives before BeginWait still cuts that
    // wait short.
    woken_ = true;
    signal = NeedsSignalLocked();
  }
  if (signal) Signal();
}

// Asks for at most one signal per wait: ten posts during the same wait write to the descriptor
// once, until EndWait clears the flag.
bool IncomingTaskQueue::NeedsSignalLocked() {
  if (!waiting_ || signalled_) return false;
  signalled_ = true;
  return true;
}

void IncomingTaskQueue::Signal() {
  const std::uint64_t one = 1;
  [[maybe_unused]] const ssize_t written = write(wake_descriptor_, &one, sizeof one);
}

void IncomingTaskQueue::SetWakeUpHook(RepeatableClosure hook) {
  // Declared before the lock, so the replaced hook is destroyed after the mutex is released.
  RepeatableClosure old;
  std::lock_guard lock(mutex_);
  old = std::exchange(wake_up_hook_, std::move(hook));
}

std::optional<PendingTask> IncomingTaskQueue::TakeReadyTask() {
  // A post that this misses is seen by the wait that follows, under the lock.
  if (!HasReadyTask()) return std::nullopt;
  std::lock_guard lock(mutex_);
  if (queue_.empty() || queue_.front().run_time > TaskClock::now()) return std::nullopt;
  std::pop_heap(queue_.begin(), queue_.end(), RunsLater);
  // pop_heap has moved the earliest task to the back and left the rest a valid heap.
  PendingTask task = std::move(queue_.back());
  queue_.pop_back();
  PublishEarliestLocked();
  return task;
}

bool IncomingTaskQueue::HasReadyTask() {
  // Asked once per round of a busy event loop: no lock, and no clock while nothing is queued.
  const TaskClock::rep earliest = earliest_run_time_.load(std::memory_order_acquire);
  // A task whose run time was capped at the maximum publishes this same value, so it is not
  // reported as ready.
  if (earliest == kNothingQueued) return false;
  return earliest <= TaskClock::now().time_since_epoch().count();
}

void IncomingTaskQueue::PublishEarliestLocked() {
  earliest_run_time_.store(
      queue_.empty() ? kNothingQueued : queue_.front().run_time.time_since_epoch().count(),
      std::memory_order_release);
}

std::optional<TaskClock::time_point> IncomingTaskQueue::NextRunTime() {
  std::lock_guard lock(mutex_);
  if (queue_.empty()) return std::nullopt;
  return queue_.front().run_time;
}

IncomingTaskQueue::Wait IncomingTaskQueue::BeginWait(TaskClock::time_point until) {
  std::lock_guard lock(mutex_);
  if (woken_) {
    woken_ = false;
    return {TaskClock::time_point::min(), false};
  }
  // With a limit of 50 and a front task at 30, until becomes 30; if the clock already shows 40,
  // waiting_ is false and the owner must not block.
  if (!queue_.empty()) until = std::min(until, queue_.front().run_time);
  // Only a wait that may block needs posts to signal it; a wait without a limit needs no clock.
  waiting_ = until == TaskClock::time_point::max() || until > TaskClock::now();
  return {until, waiting_};
}

void IncomingTaskQueue::EndWait() {
  std::lock_guard lock(mutex_);
  waiting_ = false;
  signalled_ = false;
}

void IncomingTaskQueue::Drain(std::vector<PendingTask> IncomingTaskQueue::*list, Closing closing) {
  while (true) {
    std::vector<PendingTask> doomed;
    {
      std::lock_guard lock(mutex_);
      if ((this->*list).empty()) {
        // Closing under the same lock that found the list empty leaves no gap in which a post
        // could add a task that no later drain destroys.
        if (closing == Closing::kCloseWhenEmpty) state_ = State::kClosed;
        return;
      }
      // Empties the member first; the tasks die at the end of this round with the lock released,
      // and any that their destructors add are met in the next round.
      doomed.swap(this->*list);
      PublishEarliestLocked();
    }
  }
}

void IncomingTaskQueue::Shutdown() {
  {
    std::lock_guard lock(mutex_);
    if (state_ == State::kAccepting) state_ = State::kShutDown;
  }
  // Runs after the state change, so posts made by dying tasks are refused instead of refilling
  // queue_.
  Drain(&IncomingTaskQueue::queue_, Closing::kKeepState);
}

bool IncomingTaskQueue::IsShutDown() {
  std::lock_guard lock(mutex_);
  return state_ != State::kAccepting;
}

void IncomingTaskQueue::DestroyDroppedTasks() {
  Drain(&IncomingTaskQueue::dropped_, Closing::kKeepState);
}

void IncomingTaskQueue::Close() {
  Shutdown();
  Drain(&IncomingTaskQueue::dropped_, Closing::kCloseWhenEmpty);
  RepeatableClosure hook;
  std::lock_guard lock(mutex_);
  hook = std::move(wake_up_hook_);
}

}  // namespace tasks
