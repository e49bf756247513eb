/*
 * Runs the pool's threads. Posts put items under one mutex into a ready queue or, when delayed, a
 * heap ordered by run time; a worker moves due items to the ready queue, runs one unlocked, or
 * sleeps until there is work. A sequence is queued as an item without a task, and the worker asks
 * it to run its oldest. Shutdown must come before destruction: it stops and joins the workers,
 * then drops what is left.
 */
#include "platform/tasks/pool/thread_pool_core.h"

#include <pthread.h>

#include <algorithm>
#include <utility>

#include "platform/crash/scoped_signal_stack.h"
#include "platform/tasks/logging/check.h"
#include "platform/tasks/pool/blocking_check.h"
#include "platform/tasks/pool/pool_sequence.h"

namespace tasks {
namespace {

// Lets Shutdown detect a call from one of this pool's workers, which would have to join itself.
thread_local const ThreadPoolCore* current_worker_pool = nullptr;

TaskClock::time_point RunTimeAfter(TaskDelay delay) {
  const TaskClock::time_point now = TaskClock::now();
  if (delay <= TaskDelay::zero()) return now;
  // Compares by subtraction, as now + delay could overflow: with now 100, a maximum of 1000 and a
  // delay of 950, 950 > 900 gives the maximum.
  if (delay > TaskClock::time_point::max() - now) return TaskClock::time_point::max();
  return now + delay;
}

// The standard heap keeps the greatest item in front, so ordering by "later" puts the earliest
// there. Equal times fall back to posting order.
template <typename Item>
bool RunsLater(const Item& a, const Item& b) {
  if (a.task.run_time != b.task.run_time) return a.task.run_time > b.task.run_time;
  return a.task.sequence_number > b.task.sequence_number;
}

}  // namespace

ThreadPoolCore::ThreadPoolCore(int worker_count) : worker_count_(std::max(1, worker_count)) {
  workers_.reserve(worker_count_);
}

ThreadPoolCore::~ThreadPoolCore() { TASKS_CHECK(workers_.empty()); }

bool ThreadPoolCore::PostParallel(PendingTask task, TaskDelay delay, TaskTraits traits) {
  WorkItem item{nullptr, std::move(task), traits};
  {
    std::lock_guard lock(mutex_);
    if (shut_down_) return false;  // `item` is destroyed after the lock is released.
    item.task.run_time = RunTimeAfter(delay);
    item.task.sequence_number = next_sequence_number_++;
    if (delay > TaskDelay::zero()) {
      delayed_.push_back(std::move(item));
      std::push_heap(delayed_.begin(), delayed_.end(), RunsLater<WorkItem>);
    } else {
      ready_.push_back(std::move(item));
    }
    WakeOrStartWorker();
  }
  return true;
}

bool ThreadPoolCore::PostDelayedToSequence(std::shared_ptr<PoolSequence> sequence, PendingTask task,
                                           TaskDelay delay) {
  WorkItem item{std::move(sequence), std::move(task), {}};
  {
    std::lock_guard lock(mutex_);
    if (shut_down_) return false;
    item.task.run_time = RunTimeAfter(delay);
    item.task.sequence_number = next_sequence_number_++;
    delayed_.push_back(std::move(item));
    std::push_heap(delayed_.begin(), delayed_.end(), RunsLater<WorkItem>);
    // The earliest delayed run time may have changed; a waiting worker recomputes it.
    WakeOrStartWorker();
  }
  return true;
}

bool ThreadPoolCore::ScheduleSequence(std::shared_ptr<PoolSequence> sequence) {
  {
    std::lock_guard lock(mutex_);
    if (shut_down_) return false;
    // Task and traits stay empty because the sequence holds its own.
    ready_.push_back(WorkItem{std::move(sequence), {}, {}});
    WakeOrStartWorker();
  }
  return true;
}

// Call with mutex_ held. Wake-ups sent but not yet taken are discounted: with 2 idle and 1 woken,
// another waiter is notified; with 1 and 1, a new thread starts if the limit allows.
void ThreadPoolCore::WakeOrStartWorker() {
  if (idle_workers_ > woken_workers_) {
    ++woken_workers_;
    work_posted_.notify_one();
  } else if (static_cast<int>(workers_.size()) < worker_count_) {
    workers_.emplace_back([this] { WorkerMain(); });
  }
  // Otherwise every worker is busy or already woken, and one of them takes the item next.
}

void ThreadPoolCore::Shutdown() {
  TASKS_CHECK(current_worker_pool != this);
  std::deque<WorkItem> ready;
  std::vector<WorkItem> delayed;
  {
    std::lock_guard lock(mutex_);
    if (shut_down_) return;
    shut_down_ = true;
    ready.swap(ready_);
    delayed.swap(delayed_);
  }
  work_posted_.notify_all();
  // Needs no lock: posts check shut_down_ before they start a worker, so the list no longer grows.
  for (std::thread& worker : workers_) worker.join();
  workers_.clear();
  DropItems(std::move(ready));
  DropItems(std::deque<WorkItem>(std::make_move_iterator(delayed.begin()),
                                 std::make_move_iterator(delayed.end())));
}

// A sequence's waiting tasks live in the sequence, not in the item, so they are dropped
// separately.
void ThreadPoolCore::DropItems(std::deque<WorkItem> items) {
  for (WorkItem& item : items) {
    if (item.sequence) item.sequence->DropTasks();
  }
}

// Call with mutex_ held. When two delayed tasks of an idle sequence are due, the first Push
// returns true and queues the sequence; the second returns false and adds no entry, as RunNextTask
// will report that task as waiting.
void ThreadPoolCore::PromoteDueItems() {
  const TaskClock::time_point now = TaskClock::now();
  while (!delayed_.empty() && delayed_.front().task.run_time <= now) {
    std::pop_heap(delayed_.begin(), delayed_.end(), RunsLater<WorkItem>);
    WorkItem item = std::move(delayed_.back());
    delayed_.pop_back();
    if (!item.sequence) {
      ready_.push_back(std::move(item));
    } else if (item.sequence->Push(std::move(item.task))) {
      ready_.push_back(WorkItem{std::move(item.sequence), {}, {}});
    }
  }
}

void ThreadPoolCore::WorkerMain() {
  current_worker_pool = this;
  const crash::ScopedSignalStack signal_stack;
  pthread_setname_np(pthread_self(), kWorkerThreadName);
  std::unique_lock lock(mutex_);
  while (!shut_down_) {
    PromoteDueItems();
    if (!ready_.empty()) {
      WorkItem item = std::move(ready_.front());
      ready_.pop_front();
      // A task may itself post, which takes mutex_.
      lock.unlock();
      RunWorkItem(std::move(item));
      lock.lock();
      continue;
    }
    ++idle_workers_;
    if (delayed_.empty()) {
      work_posted_.wait(lock);
    } else {
      // A copy: the heap may reallocate while this thread waits.
      const TaskClock::time_point next_run_time = delayed_.front().task.run_time;
      work_posted_.wait_until(lock, next_run_time);
    }
    --idle_workers_;
    // Which waiter a notification reached is unknown; any waker counts for one.
    if (woken_workers_ > 0) --woken_workers_;
  }
}

void ThreadPoolCore::RunWorkItem(WorkItem item) {
  if (item.sequence) {
    // The sequence goes behind the other ready items after each task, so a long one does not keep
    // a worker to itself. Scheduling fails after shutdown, and the remaining tasks are then
    // destroyed on this worker.
    if (item.sequence->RunNextTask() && !ScheduleSequence(item.sequence)) {
      item.sequence->DropTasks();
    }
    return;
  }
  const bool previous =
      internal::SetBlockingDisallowed(item.traits.blocking == Blocking::kNotAllowed);
  std::move(item.task.task).Run();
  // The thread goes on to other items, so this task's setting must not carry over.
  internal::SetBlockingDisallowed(previous);
}

}  // namespace tasks
