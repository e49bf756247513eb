#include "platform/tasks/loop/run_loop.h"

#include "platform/tasks/callbacks/bind.h"
#include "platform/tasks/logging/check.h"

namespace tasks {
namespace {

// Watched descriptors get their turn after this many tasks in a row, as in a wait.
constexpr int kTasksBetweenWaits = 8;

MessageLoop* CheckedCurrentLoop() {
  MessageLoop* const loop = MessageLoop::Current();
  TASKS_CHECK(loop != nullptr);
  return loop;
}

}  // namespace

RunLoop::RunLoop()
    : loop_(CheckedCurrentLoop()), quit_state_(std::make_shared<QuitState>(loop_->queue_)) {}

RunLoop::~RunLoop() = default;

void RunLoop::Run() {
  TASKS_CHECK(MessageLoop::Current() == loop_);
  int tasks_in_a_row = 0;
  while (!quit_state_->quit.load(std::memory_order_acquire)) {
    if (tasks_in_a_row < kTasksBetweenWaits && loop_->RunReadyTask()) {
      ++tasks_in_a_row;
      continue;
    }
    // Quit sets the flag before it wakes the queue, so a quit between this test and the
    // wait ends the wait at once.
    if (quit_state_->quit.load(std::memory_order_acquire)) break;
    // With a task due, this only polls the watched descriptors.
    loop_->WaitForWork(std::nullopt);
    tasks_in_a_row = 0;
  }
}

void RunLoop::RunUntilIdle() {
  TASKS_CHECK(MessageLoop::Current() == loop_);
  while (!quit_state_->quit.load(std::memory_order_acquire) && loop_->RunReadyTask()) {
  }
}

void RunLoop::Quit() { QuitWithState(quit_state_); }

RepeatableClosure RunLoop::QuitClosure() const {
  return BindRepeatable(&RunLoop::QuitWithState, quit_state_);
}

void RunLoop::QuitWithState(const std::shared_ptr<QuitState>& state) {
  state->quit.store(true, std::memory_order_release);
  if (const std::shared_ptr<IncomingTaskQueue> queue = state->queue.lock()) queue->Wake();
}

}  // namespace tasks
