// RunLoop: runs the calling thread's MessageLoop, either until Quit or until no task is due.
// Create and run it on the loop's thread; Quit and the quit closure may be used from any
// thread, also after the RunLoop is gone. A RunLoop that has quit stays quit. Run loops nest:
// a task may run a RunLoop of its own.
#pragma once

#include <atomic>
#include <memory>

#include "platform/tasks/callbacks/repeatable_callback.h"
#include "platform/tasks/loop/incoming_task_queue.h"
#include "platform/tasks/loop/message_loop.h"

namespace tasks {

class RunLoop {
 public:
  RunLoop();
  RunLoop(const RunLoop&) = delete;
  RunLoop& operator=(const RunLoop&) = delete;
  ~RunLoop();

  // Runs tasks as they come due, waiting while none is, until Quit.
  void Run();
  // Runs the tasks that are due, including those they post, and returns when none is.
  void RunUntilIdle();

  void Quit();
  [[nodiscard]] RepeatableClosure QuitClosure() const;

 private:
  struct QuitState {
    explicit QuitState(std::weak_ptr<IncomingTaskQueue> queue) : queue(std::move(queue)) {}
    std::atomic<bool> quit{false};
    const std::weak_ptr<IncomingTaskQueue> queue;
  };

  static void QuitWithState(const std::shared_ptr<QuitState>& state);

  MessageLoop* const loop_;
  const std::shared_ptr<QuitState> quit_state_;
};

}  // namespace tasks
