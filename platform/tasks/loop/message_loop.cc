/*
 * Joins one thread's task queue to its epoll wait and runs what either yields between the
 * observers' calls. WaitForWork runs the hooks, asks the queue whether and until when to block,
 * sleeps in the delegate or the pump, then runs the callbacks of ready watches. Queued tasks are
 * left to RunReadyTask, so a caller alternates the two.
 */
#include "platform/tasks/loop/message_loop.h"

#include <algorithm>
#include <utility>

#include "platform/tasks/logging/check.h"
#include "platform/tasks/loop/loop_task_poster.h"
#include "platform/tasks/loop/main_thread.h"
#include "platform/tasks/loop/message_pump.h"

namespace tasks {
namespace {

thread_local MessageLoop* current_loop = nullptr;

}  // namespace

MessageLoop::MessageLoop()
    : queue_(std::make_shared<IncomingTaskQueue>()),
      poster_(std::make_shared<LoopTaskPoster>(queue_)),
      pump_(std::make_shared<MessagePump>(queue_->wake_descriptor())) {
  TASKS_CHECK(current_loop == nullptr);
  current_loop = this;
  // The thread must be marked as main before its loop is built; otherwise no poster is installed
  // here.
  if (MainThread::IsCurrent()) MainThread::SetTaskPoster(poster_);
}

MessageLoop::~MessageLoop() {
  TASKS_CHECK(current_loop == this);
  // Closed while Current() still returns this loop, so code run by the close can find it.
  queue_->Close();
  if (MainThread::IsCurrent()) MainThread::SetTaskPoster(nullptr);
  current_loop = nullptr;
}

MessageLoop* MessageLoop::Current() { return current_loop; }

void MessageLoop::AddTaskObserver(TaskObserver* observer) {
  TASKS_CHECK(observer != nullptr);
  observers_.push_back(observer);
}

void MessageLoop::RemoveTaskObserver(TaskObserver* observer) {
  const auto found = std::find(observers_.begin(), observers_.end(), observer);
  if (found == observers_.end()) return;
  // Erasing during a walk would shift the entries under its index: with A, B, C, if A removes
  // itself at index 0, B moves there and index 1 reaches C, skipping B.
  if (notification_depth_ > 0) {
    *found = nullptr;
  } else {
    observers_.erase(found);
  }
}

void MessageLoop::NotifyObservers(const PendingTask& task,
                                  void (TaskObserver::*notify)(const PendingTask&)) {
  ++notification_depth_;
  // By index: observers added during the walk are reached, removed ones are null.
  for (std::size_t i = 0; i < observers_.size(); ++i) {
    if (observers_[i] != nullptr) (observers_[i]->*notify)(task);
  }
  if (--notification_depth_ == 0) std::erase(observers_, nullptr);
}

bool MessageLoop::RunReadyTask() {
  std::optional<PendingTask> pending = queue_->TakeReadyTask();
  if (!pending) return false;
  NotifyObservers(*pending, &TaskObserver::WillRunTask);
  // Running consumes only the closure; posted_from and run_time stay intact for DidRunTask.
  std::move(pending->task).Run();
  NotifyObservers(*pending, &TaskObserver::DidRunTask);
  return true;
}

// Asks the queue alone: a ready descriptor or a passed watch deadline does not count.
bool MessageLoop::IsIdle() { return !queue_->HasReadyTask(); }

std::optional<TaskClock::time_point> MessageLoop::NextDelayedRunTime() {
  return queue_->NextRunTime();
}

void MessageLoop::WaitForWork(std::optional<TaskClock::time_point> deadline) {
  pump_->RunBeforeWaitHooks();
  const IncomingTaskQueue::Wait wait = queue_->BeginWait(
      std::min(deadline.value_or(TaskClock::time_point::max()), pump_->EarliestDeadline()));
  // Stays kDeclined without a delegate or when the wait may not block, which leads to the pump's
  // own wait.
  WaitDelegate::Result delegated = WaitDelegate::Result::kDeclined;
  if (wait.may_block && wait_delegate_ != nullptr) delegated = wait_delegate_->WaitFor(wait.until);
  switch (delegated) {
    case WaitDelegate::Result::kDeclined:
      // Work that is due needs no system call unless descriptors may be ready too.
      if (wait.may_block || pump_->HasWatches()) pump_->Wait(wait.until);
      break;
    case WaitDelegate::Result::kWaitedPumpReady:
      // A time already past gives epoll a zero timeout, so this collects the ready events without
      // sleeping again.
      pump_->Wait(TaskClock::time_point::min());
      break;
    case WaitDelegate::Result::kWaited:
      // The pump made no wait of its own here, so watch deadlines that passed meanwhile must be
      // queued separately.
      pump_->CollectDueDeadlines();
      break;
  }
  queue_->EndWait();
  // Taken one at a time because a callback may stop a watch queued behind it; the pump checks each
  // again when it is taken.
  while (std::optional<MessagePump::ReadyWatch> ready = pump_->TakeReadyWatch()) {
    RunWatch(ready->from, ready->callback, ready->readiness);
  }
}

void MessageLoop::RunWatch(const SourceLocation& from, const DescriptorWatch::Callback& callback,
                           DescriptorReadiness readiness) {
  // Observers expect a task, so they get one with an empty closure that carries the watch's
  // origin.
  const PendingTask task{from, RunOnceClosure(), TaskClock::now(), 0};
  NotifyObservers(task, &TaskObserver::WillRunTask);
  callback.Run(readiness);
  NotifyObservers(task, &TaskObserver::DidRunTask);
}

void MessageLoop::SetWaitDelegate(WaitDelegate* delegate) {
  wait_delegate_ = delegate;
  pump_->SetDescriptorDelegate(delegate);
}

void MessageLoop::RunReadyWatch(std::uint64_t id, DescriptorReadiness readiness) {
  if (id == WaitDelegate::kWakeUpId) {
    pump_->ClearWakeUp();
    return;
  }
  // Keeps only the readiness the watch still wants: readable and writable, for a watch wanting
  // readable, gives readable. With nothing left, the queue's wait is not ended.
  const std::optional<MessagePump::ReadyWatch> ready = pump_->ReadyWatchOf(id, readiness);
  if (!ready) return;
  // The thread is awake from here on: a post made by the callback finds its task without a
  // wake-up, which would only make the next wait return at once.
  queue_->EndWait();
  RunWatch(ready->from, ready->callback, ready->readiness);
}

DescriptorWatch MessageLoop::WatchDescriptor(const SourceLocation& from, int descriptor,
                                             DescriptorReadiness readiness,
                                             DescriptorWatch::Callback callback) {
  const std::uint64_t id = pump_->AddWatch(from, descriptor, readiness, std::move(callback));
  // Watch ids start at 1, so 0 can only mean refusal.
  if (id == 0) return DescriptorWatch();
  return DescriptorWatch(pump_, id);
}

void MessageLoop::Wake() { queue_->Wake(); }

int MessageLoop::pump_descriptor() const { return pump_->descriptor(); }

void MessageLoop::SetWakeUpHook(RepeatableClosure hook) { queue_->SetWakeUpHook(std::move(hook)); }

void MessageLoop::Shutdown() { queue_->Shutdown(); }

bool MessageLoop::IsShutDown() { return queue_->IsShutDown(); }

void MessageLoop::DestroyDroppedTasks() { queue_->DestroyDroppedTasks(); }

}  // namespace tasks
