// RuntimeIntegration: the host's hold on the embedded runtime of one environment kind: its
// event loop, the runtime's process-wide start-up and the environment it made, and the
// event-loop thread that keeps that loop going while the main thread is busy. When the main
// thread would block, it waits in the loop's own poll, with its message loop's wake-up
// descriptor and watched descriptors among the loop's, so an idle host wakes once per event
// and runs the iteration, or the watch's callback, itself; the loop's next timer is a deadline
// on the main message loop. While a main-thread task of another
// kind runs, the event-loop thread watches the backend instead and posts an iteration when it has
// events; an iteration that finds another one ran since it was posted does nothing. Created and
// destroyed on the main thread, which calls every operation; subclasses supply the event-loop
// thread's wait (PollEvents), which runs on that thread.
#pragma once

#include <uv.h>
#include <v8.h>

#include <atomic>
#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

#include "platform/tasks/callbacks/repeatable_callback.h"
#include "platform/tasks/callbacks/weak_pointer.h"
#include "platform/tasks/callbacks/weak_pointer_factory.h"
#include "platform/tasks/loop/descriptor_readiness.h"
#include "platform/tasks/loop/descriptor_watch.h"
#include "platform/tasks/loop/task_observer.h"
#include "platform/tasks/loop/task_poster.h"
#include "platform/tasks/loop/wait_delegate.h"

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

class RuntimeIntegration : public tasks::TaskObserver, public tasks::WaitDelegate {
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

  // The thread itself starts when a main-thread task first needs it to watch the loop.
  void StartEventLoopThread();
  // Watches the loop on the current thread's message loop and runs the first iteration.
  void StartEventLoopPolling();
  // Ends and joins the thread; also run by the destructor. Before the environment is freed.
  void StopEventLoopThread();

  // Runs on the main thread, in a task of its own, when an iteration left the loop with
  // nothing to wait for even after the runtime's "beforeExit".
  void SetLoopIdleCallback(tasks::RepeatableClosure callback);

  // TaskObserver: hands the loop to the event-loop thread for the time of every other
  // main-thread task, and afterwards takes up the timer that the task may have armed.
  void WillRunTask(const tasks::PendingTask& task) override;
  void DidRunTask(const tasks::PendingTask& task) override;

  // WaitDelegate: while the main loop would block, the loop's own poll waits, with the main
  // loop's descriptors among its own, and runs the iteration; so a loop event, a post or a
  // watched descriptor wakes the main thread with one system call. Declined inside an
  // iteration.
  Result WaitFor(tasks::TaskClock::time_point until) override;
  // WaitDelegate: each of the main loop's descriptors has a poll of its own in the runtime's
  // loop, kept from one wait to the next.
  void WatchedDescriptorChanged(std::uint64_t id, int descriptor,
                                tasks::DescriptorReadiness readiness) override;

 protected:
  // Main thread: makes the next PollEvents return once the backend has events (or now, if it
  // has), once.
  virtual void ArmEventWatch() = 0;
  // Main thread: takes back an armed watch that has not fired.
  virtual void DisarmEventWatch() = 0;
  // Event-loop thread: blocks until the armed backend has events (true) or WakeUpEmbedThread
  // was called (false).
  [[nodiscard]] virtual bool PollEvents() = 0;
  // Any thread: ends the current or next PollEvents.
  virtual void WakeUpEmbedThread() = 0;

 private:
  // A main-loop descriptor in the runtime's loop, unreferenced: it keeps no loop alive.
  struct WatchPoll {
    uv_poll_t handle;
    RuntimeIntegration* owner;
    std::uint64_t id;
    tasks::DescriptorReadiness readiness;
  };

  static void OnWatchPollReady(uv_poll_t* handle, int status, int events);
  void CloseWatchPoll(std::uint64_t id);
  void EmbedThreadRunner();
  void OnBackendReady(tasks::DescriptorReadiness readiness);
  // Runs the iteration unless one started after `iterations_seen` were counted.
  void RunPostedIteration(std::uint64_t iterations_seen);
  void RunIteration();
  // Runs the loop once in `mode`, then on without waiting while work is ready at once.
  void RunIterationIn(uv_run_mode mode);
  void ReleasePumpPoll();
  // Main thread: the pump's descriptor, when it stands in for descriptors that the runtime's
  // loop refused, joins that loop only for the main thread's own wait; outside it, the main
  // loop's readiness would wake the event-loop thread for work the main thread has in hand.
  void StartPumpPoll();
  void StopPumpPoll();
  // Main thread: arms the event-loop thread's watch, starting the thread the first time.
  void HandLoopToThread();
  // Closes the handles that put the main loop's descriptors inside the runtime's loop.
  void StopWaitingForMainLoop();
  // Main thread: the backend watch wakes the main thread when the loop's next timer is due.
  void UpdateTimerDeadline();
  // Main thread: posts CheckLoopIdle once when the loop has nothing left alive.
  void PostIdleCheckWhenDone();
  void CheckLoopIdle();

  uv_loop_t* const loop_;
  const std::vector<std::string> runtime_arguments_;
  std::unique_ptr<node::InitializationResult> initialization_;
  node::Environment* environment_ = nullptr;
  v8::Global<v8::Context> context_;
  tasks::RepeatableClosure loop_idle_callback_;

  std::thread embed_thread_;
  // Main thread: StartEventLoopThread was called and StopEventLoopThread not yet.
  bool embed_thread_wanted_ = false;
  std::atomic<bool> embed_closed_{false};
  std::shared_ptr<tasks::TaskPoster> main_poster_;
  bool observing_tasks_ = false;
  // Only its deadline runs iterations: the loop's own poll watches its events.
  tasks::DescriptorWatch backend_watch_;
  // Main thread: the main loop's descriptors in the runtime's loop by watch id, and those that
  // it refused (the pump's descriptor stands in for them while WaitFor runs).
  std::unordered_map<std::uint64_t, WatchPoll*> watch_polls_;
  std::set<std::uint64_t> unpolled_watches_;
  // Main thread: the main loop's pump descriptor in the runtime's loop, the handle referenced
  // while WaitFor runs, and the timer that ends such a wait at the main loop's next deadline.
  uv_poll_t* pump_poll_ = nullptr;
  uv_handle_t* wait_keeper_ = nullptr;
  uv_timer_t* wait_timer_ = nullptr;
  bool pump_ready_ = false;
  bool pump_polling_ = false;
  // Main thread: an iteration runs; a nested loop inside it must not start another one.
  bool iterating_ = false;
  // Main thread: the backend watch was paused by a nested loop inside an iteration.
  bool paused_while_iterating_ = false;
  bool idle_check_posted_ = false;
  // Main thread: how deep other tasks are nested now, and whether the loop was alive when the
  // outermost one started.
  int other_task_depth_ = 0;
  bool loop_alive_before_task_ = false;
  // Set by the main thread while another task runs; read by the event-loop thread.
  std::atomic<bool> in_other_task_{false};
  // Set by the main thread when it arms the thread's watch, cleared by the thread when that
  // watch fires.
  std::atomic<bool> thread_armed_{false};
  // Iterations started; the event-loop thread tags its posts with it.
  std::atomic<std::uint64_t> iterations_{0};
  // Taken on the main thread; the event-loop thread binds its posts to copies of it.
  tasks::WeakPointer<RuntimeIntegration> weak_this_;
  tasks::WeakPointerFactory<RuntimeIntegration> weak_factory_{this};
};

}  // namespace host
