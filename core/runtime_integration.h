// RuntimeIntegration: the host's hold on the embedded runtime of one environment kind: its
// event loop, the runtime's process-wide start-up and the environment it made, and the
// event-loop thread that keeps that loop going between the main thread's tasks. The thread
// waits until the loop has events or its next timer is due, then posts one loop iteration to
// the main thread and waits for that iteration to finish; time-outs are computed on the main
// thread. Events that the main thread sees ready at the end of an iteration, or that arrive
// within a brief spin after a run of quick round trips, skip the thread and its two wake-ups.
// Created and destroyed on the main thread, which calls every operation; subclasses
// supply the platform's wait (PollEvents), which runs on the event-loop thread.
#pragma once

#include <uv.h>
#include <v8.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/tasks/repeatable_callback.h"
#include "platform/tasks/task_observer.h"
#include "platform/tasks/task_poster.h"
#include "platform/tasks/weak_pointer.h"
#include "platform/tasks/weak_pointer_factory.h"

namespace node {
class Environment;
class MultiIsolatePlatform;
class InitializationResult;
}  // namespace node

namespace host {

// The crash annotations that InitializeScriptRuntime sets: the embedded runtime's version and
// its engine's.
inline constexpr char kRuntimeVersionAnnotationKey[] = "runtime-version";
inline constexpr char kEngineVersionAnnotationKey[] = "engine-version";

class RuntimeIntegration : public tasks::TaskObserver {
 public:
  enum class Kind { kMainProcess = 0 };

  // `runtime_arguments`: [executable, main script, script arguments...].
  RuntimeIntegration(uv_loop_t* loop, std::vector<std::string> runtime_arguments);
  RuntimeIntegration(const RuntimeIntegration&) = delete;
  RuntimeIntegration& operator=(const RuntimeIntegration&) = delete;
  ~RuntimeIntegration() override;

  [[nodiscard]] uv_loop_t* event_loop() const { return loop_; }
  [[nodiscard]] node::Environment* environment() const { return environment_; }
  void set_environment(node::Environment* environment) { environment_ = environment; }

  // Sets up the runtime's process-wide state and registers the built-in modules. Once, with
  // the isolate entered and locked and a handle scope open.
  void InitializeScriptRuntime();
  [[nodiscard]] node::Environment* CreateScriptEnvironment(v8::Local<v8::Context> context,
                                                           node::MultiIsolatePlatform* platform);

  void StartEventLoopThread();
  // Runs the first loop iteration; each iteration lets the thread poll again.
  void StartEventLoopPolling();
  // Ends and joins the thread; also run by the destructor. Before the environment is freed.
  void StopEventLoopThread();

  // Runs on the main thread, in a task of its own, when an iteration left the loop with
  // nothing to wait for even after the runtime's "beforeExit".
  void SetLoopIdleCallback(tasks::RepeatableClosure callback);

  // TaskObserver: wakes the thread after every other main-thread task, which may have armed
  // a timer or started I/O that the pending wait does not know of.
  void WillRunTask(const tasks::PendingTask& task) override;
  void DidRunTask(const tasks::PendingTask& task) override;

 protected:
  // Event-loop thread: blocks until the loop's backend has events, `timeout_ms` passed (-1:
  // no time-out) or WakeUpEmbedThread was called.
  virtual void PollEvents(int timeout_ms) = 0;
  // Any thread: ends the current or next PollEvents.
  virtual void WakeUpEmbedThread() = 0;
  // Main thread: whether the backend has events now, without waiting for them.
  [[nodiscard]] virtual bool EventsReady() = 0;

 private:
  void EmbedThreadRunner();
  void PostIteration();
  void RunIteration();
  // Main thread: the loop has work that a wait would return at once.
  [[nodiscard]] bool WorkReady();
  // Main thread: polls the backend for a short while, as long as no task is waiting, when the
  // last wait was that short; true when events came.
  [[nodiscard]] bool AwaitEventsBriefly();
  void CheckLoopIdle();

  uv_loop_t* const loop_;
  const std::vector<std::string> runtime_arguments_;
  std::unique_ptr<node::InitializationResult> initialization_;
  node::Environment* environment_ = nullptr;
  v8::Global<v8::Context> context_;
  tasks::RepeatableClosure loop_idle_callback_;

  uv_sem_t embed_semaphore_{};
  bool embed_semaphore_open_ = false;
  std::thread embed_thread_;
  std::atomic<bool> embed_closed_{false};
  // Written on the main thread before the semaphore is posted, read by the thread after.
  int poll_timeout_ms_ = -1;
  std::shared_ptr<tasks::TaskPoster> main_poster_;
  bool observing_tasks_ = false;
  // Main thread: the task that runs now is an iteration of our own.
  bool in_own_iteration_ = false;
  bool idle_check_posted_ = false;
  // Main thread: when the loop was last handed to the thread, until its iteration runs.
  std::optional<std::chrono::steady_clock::time_point> handed_off_at_;
  // Main thread: the last wait for events was short enough for a spin to catch its end.
  bool last_wait_short_ = false;
  // Taken on the main thread; the event-loop thread binds its posts to copies of it.
  tasks::WeakPointer<RuntimeIntegration> weak_this_;
  tasks::WeakPointerFactory<RuntimeIntegration> weak_factory_{this};
};

}  // namespace host
