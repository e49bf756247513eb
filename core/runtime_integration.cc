#include "core/runtime_integration.h"

#include <fcntl.h>
#include <node.h>
#include <node_version.h>

#include <algorithm>
#include <chrono>
#include <optional>
#include <utility>

#include "binding/builtin_modules.h"
#include "common/process/crash_annotations.h"
#include "platform/crash/scoped_signal_stack.h"
#include "platform/tasks/callbacks/bind.h"
#include "platform/tasks/logging/check.h"
#include "platform/tasks/logging/source_location.h"
#include "platform/tasks/loop/current_thread.h"
#include "platform/tasks/loop/message_loop.h"
#include "platform/tasks/loop/pending_task.h"

namespace host {
namespace {

using v8::Local;

constexpr int kRoundsPerIteration = 32;
// Where iterations come from, for the backend watch and the event-loop thread's posts alike:
// task observers tell them from other tasks by it.
constexpr tasks::SourceLocation kIterationFrom("RuntimeIntegration::RunIteration", __FILE__,
                                               __LINE__);

bool IsIteration(const tasks::PendingTask& task) {
  return task.posted_from.file_name() == kIterationFrom.file_name() &&
         task.posted_from.line() == kIterationFrom.line();
}

bool ThreadIdle(tasks::MessageLoop* loop) { return loop == nullptr || loop->IsIdle(); }

int UvEventsOf(tasks::DescriptorReadiness readiness) {
  int events = 0;
  if (tasks::HasAny(readiness, tasks::DescriptorReadiness::kReadable)) events |= UV_READABLE;
  if (tasks::HasAny(readiness, tasks::DescriptorReadiness::kWritable)) events |= UV_WRITABLE;
  return events;
}

}  // namespace

RuntimeIntegration::RuntimeIntegration(uv_loop_t* loop, std::vector<std::string> runtime_arguments)
    : loop_(loop), runtime_arguments_(std::move(runtime_arguments)) {
  weak_this_ = weak_factory_.GetWeakPointer();
}

RuntimeIntegration::~RuntimeIntegration() {
  StopEventLoopThread();
  context_.Reset();
}

void RuntimeIntegration::InitializeScriptRuntime() {
  // The runtime links only the modules registered before its own initialisation.
  RegisterBuiltinModules();
  // The script environment has set up the engine and its platform already.
  initialization_ = node::InitializeOncePerProcess(
      runtime_arguments_, {node::ProcessInitializationFlags::kNoInitializeV8,
                           node::ProcessInitializationFlags::kNoInitializeNodeV8Platform,
                           node::ProcessInitializationFlags::kNoDefaultSignalHandling,
                           node::ProcessInitializationFlags::kNoPrintHelpOrVersionOutput});
  for (const std::string& error : initialization_->errors()) {
    std::fprintf(stderr, "%s\n", error.c_str());
  }
  SetCrashAnnotation(kRuntimeVersionAnnotationKey, NODE_VERSION);
  SetCrashAnnotation(kEngineVersionAnnotationKey, v8::V8::GetVersion());
}

node::Environment* RuntimeIntegration::CreateScriptEnvironment(
    Local<v8::Context> context, node::MultiIsolatePlatform* platform) {
  v8::Isolate* const isolate = context->GetIsolate();
  context_.Reset(isolate, context);
  node::IsolateData* const isolate_data = node::CreateIsolateData(isolate, loop_, platform);
  // The runtime's defaults but its inspector's signal handling: SIGUSR1 would open a debugger
  // that any local account can reach (see debug_signal.h).
  return node::CreateEnvironment(isolate_data, context, initialization_->args(),
                                 initialization_->exec_args(),
                                 node::EnvironmentFlags::kOwnsProcessState);
}

void RuntimeIntegration::StartEventLoopThread() {
  TASKS_CHECK(!embed_thread_wanted_ && !embed_thread_.joinable());
  embed_closed_ = false;
  embed_thread_wanted_ = true;
}

void RuntimeIntegration::StartEventLoopPolling() {
  main_poster_ = tasks::CurrentThread::GetTaskPoster();
  if (tasks::MessageLoop* const main_loop = tasks::MessageLoop::Current()) {
    if (!observing_tasks_) {
      main_loop->AddTaskObserver(this);
      observing_tasks_ = true;
    }
    if (!backend_watch_.IsActive()) {
      backend_watch_ = main_loop->WatchDescriptor(
          kIterationFrom, uv_backend_fd(loop_), tasks::DescriptorReadiness::kNone,
          tasks::BindRepeatable(&RuntimeIntegration::OnBackendReady, weak_this_));
      TASKS_CHECK(backend_watch_.IsActive());
    }
    if (pump_poll_ == nullptr) {
      // Unreferenced but while WaitFor runs, so that they keep no loop alive.
      pump_poll_ = new uv_poll_t;
      TASKS_CHECK(uv_poll_init(loop_, pump_poll_, main_loop->pump_descriptor()) == 0);
      pump_poll_->data = this;
      uv_unref(reinterpret_cast<uv_handle_t*>(pump_poll_));
      wait_timer_ = new uv_timer_t;
      uv_timer_init(loop_, wait_timer_);
      uv_unref(reinterpret_cast<uv_handle_t*>(wait_timer_));
      main_loop->SetWaitDelegate(this);
    }
  }
  RunIteration();
}

void RuntimeIntegration::StopWaitingForMainLoop() {
  if (pump_poll_ == nullptr) return;
  if (tasks::MessageLoop* const main_loop = tasks::MessageLoop::Current()) {
    main_loop->SetWaitDelegate(nullptr);
  }
  while (!watch_polls_.empty()) CloseWatchPoll(watch_polls_.begin()->first);
  unpolled_watches_.clear();
  ReleasePumpPoll();
  // The loop lets go of a handle only in its close callback.
  uv_close(reinterpret_cast<uv_handle_t*>(pump_poll_),
           [](uv_handle_t* closed) { delete reinterpret_cast<uv_poll_t*>(closed); });
  uv_close(reinterpret_cast<uv_handle_t*>(wait_timer_),
           [](uv_handle_t* closed) { delete reinterpret_cast<uv_timer_t*>(closed); });
  pump_poll_ = nullptr;
  wait_timer_ = nullptr;
  pump_polling_ = false;
}

void RuntimeIntegration::WatchedDescriptorChanged(std::uint64_t id, int descriptor,
                                                  tasks::DescriptorReadiness readiness) {
  if (readiness == tasks::DescriptorReadiness::kNone) {
    unpolled_watches_.erase(id);
    CloseWatchPoll(id);
    return;
  }
  auto found = watch_polls_.find(id);
  if (found == watch_polls_.end()) {
    if (unpolled_watches_.contains(id)) return;
    auto* const poll = new WatchPoll{{}, this, id, tasks::DescriptorReadiness::kNone};
    // The loop makes the descriptor non-blocking; how it blocks is its owner's to say.
    const int flags = fcntl(descriptor, F_GETFL);
    if (flags == -1 || uv_poll_init(loop_, &poll->handle, descriptor) != 0) {
      // Such as a descriptor that the runtime's loop watches itself already.
      delete poll;
      unpolled_watches_.insert(id);
      return;
    }
    if ((flags & O_NONBLOCK) == 0) fcntl(descriptor, F_SETFL, flags);
    poll->handle.data = poll;
    uv_unref(reinterpret_cast<uv_handle_t*>(&poll->handle));
    found = watch_polls_.emplace(id, poll).first;
  }
  WatchPoll& poll = *found->second;
  // Every start takes the descriptor out of the loop's set and puts it back.
  if (poll.readiness == readiness) return;
  poll.readiness = readiness;
  uv_poll_start(&poll.handle, UvEventsOf(readiness), &RuntimeIntegration::OnWatchPollReady);
}

void RuntimeIntegration::CloseWatchPoll(std::uint64_t id) {
  const auto found = watch_polls_.find(id);
  if (found == watch_polls_.end()) return;
  WatchPoll* const poll = found->second;
  watch_polls_.erase(found);
  if (wait_keeper_ == reinterpret_cast<uv_handle_t*>(&poll->handle)) ReleasePumpPoll();
  // Stops it at once; its memory goes in the close callback.
  uv_close(reinterpret_cast<uv_handle_t*>(&poll->handle),
           [](uv_handle_t* closed) { delete static_cast<WatchPoll*>(closed->data); });
}

void RuntimeIntegration::OnWatchPollReady(uv_poll_t* handle, int status, int events) {
  WatchPoll* const poll = static_cast<WatchPoll*>(handle->data);
  RuntimeIntegration* const self = poll->owner;
  const std::uint64_t id = poll->id;
  tasks::DescriptorReadiness readiness = poll->readiness;
  if (status < 0) {
    // The loop stopped the poll on the error: the pump's descriptor covers the watch from now
    // on, and the error counts as every readiness, as in the pump's own wait.
    self->CloseWatchPoll(id);
    self->unpolled_watches_.insert(id);
  } else {
    readiness = tasks::DescriptorReadiness::kNone;
    if ((events & (UV_READABLE | UV_DISCONNECT)) != 0) {
      readiness = readiness | tasks::DescriptorReadiness::kReadable;
    }
    if ((events & UV_WRITABLE) != 0) readiness = readiness | tasks::DescriptorReadiness::kWritable;
  }
  // The poll may be closed from here on.
  if (tasks::MessageLoop* const main_loop = tasks::MessageLoop::Current()) {
    main_loop->RunReadyWatch(id, readiness);
  }
}

void RuntimeIntegration::StartPumpPoll() {
  if (pump_polling_) return;
  uv_poll_start(pump_poll_, UV_READABLE, [](uv_poll_t* poll, int /*status*/, int /*events*/) {
    static_cast<RuntimeIntegration*>(poll->data)->pump_ready_ = true;
  });
  pump_polling_ = true;
}

void RuntimeIntegration::StopPumpPoll() {
  if (!pump_polling_) return;
  uv_poll_stop(pump_poll_);
  pump_polling_ = false;
}

tasks::WaitDelegate::Result RuntimeIntegration::WaitFor(tasks::TaskClock::time_point until) {
  if (iterating_ || pump_poll_ == nullptr) return Result::kDeclined;
  if (until == tasks::TaskClock::time_point::max()) {
    uv_timer_stop(wait_timer_);
  } else {
    // The timer counts from the loop's own time, which a long task may have left behind.
    uv_update_time(loop_);
    const auto wait = std::chrono::ceil<std::chrono::milliseconds>(until - tasks::TaskClock::now());
    uv_timer_start(
        wait_timer_, [](uv_timer_t*) {},
        static_cast<std::uint64_t>(std::max<std::int64_t>(0, wait.count())), 0);
  }
  // The main thread watches the loop itself now: a watch still armed for another task would
  // only wake the event-loop thread for the same events.
  if (thread_armed_.exchange(false)) DisarmEventWatch();
  pump_ready_ = false;
  // The main loop's descriptors wake this wait themselves, its wake-up descriptor among them;
  // the pump's descriptor joins only for those the loop refused.
  const auto wake_up = watch_polls_.find(tasks::WaitDelegate::kWakeUpId);
  if (unpolled_watches_.empty() && wake_up != watch_polls_.end()) {
    wait_keeper_ = reinterpret_cast<uv_handle_t*>(&wake_up->second->handle);
  } else {
    StartPumpPoll();
    wait_keeper_ = reinterpret_cast<uv_handle_t*>(pump_poll_);
  }
  uv_ref(wait_keeper_);
  RunIterationIn(UV_RUN_ONCE);
  // The wait is no task: no observer takes up the deadline after it, and the runtime's
  // callbacks have run their microtasks already.
  if (observing_tasks_) UpdateTimerDeadline();
  // A nested loop inside another task waited here: that task goes on.
  if (other_task_depth_ > 0 && uv_loop_alive(loop_) != 0) HandLoopToThread();
  return pump_ready_ ? Result::kWaitedPumpReady : Result::kWaited;
}

void RuntimeIntegration::ReleasePumpPoll() {
  // Before anything asks whether the loop is alive: the poll keeps nothing alive of its own.
  if (wait_keeper_ != nullptr) uv_unref(std::exchange(wait_keeper_, nullptr));
}

void RuntimeIntegration::StopEventLoopThread() {
  if (observing_tasks_) {
    if (tasks::MessageLoop::Current() != nullptr) {
      tasks::MessageLoop::Current()->RemoveTaskObserver(this);
    }
    observing_tasks_ = false;
  }
  backend_watch_.Stop();
  StopWaitingForMainLoop();
  embed_thread_wanted_ = false;
  if (embed_thread_.joinable()) {
    embed_closed_ = true;
    WakeUpEmbedThread();
    embed_thread_.join();
  }
  // A watch left armed belongs to no thread now: a restart starts its thread with the next
  // task. Should the stale arming fire, that thread finds no task to post for.
  thread_armed_.store(false);
}

void RuntimeIntegration::SetLoopIdleCallback(tasks::RepeatableClosure callback) {
  loop_idle_callback_ = std::move(callback);
}

void RuntimeIntegration::WillRunTask(const tasks::PendingTask& task) {
  // Inside an iteration (a watch run from the loop's poll, a nested loop's task) the loop's
  // events are that iteration's: the thread could post only iterations that do nothing.
  if (IsIteration(task) || iterating_ || !embed_thread_wanted_) return;
  if (other_task_depth_++ > 0) return;
  loop_alive_before_task_ = uv_loop_alive(loop_) != 0;
  in_other_task_.store(true);
  // A loop with nothing alive has no events to watch for; the next task after this one
  // started something arms the watch then.
  if (!loop_alive_before_task_) return;
  HandLoopToThread();
}

void RuntimeIntegration::HandLoopToThread() {
  // Armed once, it stays armed across tasks until the loop has events or the main thread
  // waits on the loop itself.
  if (thread_armed_.exchange(true)) return;
  StopPumpPoll();
  ArmEventWatch();
  if (!embed_thread_.joinable()) embed_thread_ = std::thread([this] { EmbedThreadRunner(); });
}

void RuntimeIntegration::DidRunTask(const tasks::PendingTask& task) {
  if (!IsIteration(task) && !iterating_ && other_task_depth_ > 0) {
    if (--other_task_depth_ > 0) return;
    in_other_task_.store(false);
    // A task that stopped the loop's last handle leaves no event to wake an iteration.
    if (loop_alive_before_task_) PostIdleCheckWhenDone();
  }
  // The task, or the microtasks run after it, may have armed a timer.
  UpdateTimerDeadline();
}

void RuntimeIntegration::EmbedThreadRunner() {
  const crash::ScopedSignalStack signal_stack;
  while (!embed_closed_) {
    if (!PollEvents() || embed_closed_) continue;
    thread_armed_.store(false);
    // While the main thread is idle it waits on the loop itself; the events are its own.
    if (!in_other_task_.load()) continue;
    main_poster_->PostTask(kIterationFrom,
                           tasks::BindRunOnce(&RuntimeIntegration::RunPostedIteration, weak_this_,
                                              iterations_.load()));
  }
}

void RuntimeIntegration::OnBackendReady(tasks::DescriptorReadiness /*readiness*/) {
  RunIteration();
}

void RuntimeIntegration::RunPostedIteration(std::uint64_t iterations_seen) {
  // An iteration that started since the thread saw the events has taken them already.
  if (iterations_.load() != iterations_seen) return;
  RunIteration();
}

void RuntimeIntegration::RunIteration() { RunIterationIn(UV_RUN_NOWAIT); }

void RuntimeIntegration::RunIterationIn(uv_run_mode mode) {
  if (iterating_) {
    // A nested loop inside a script callback: the iteration that runs it goes on afterwards.
    backend_watch_.SetDeadline(std::nullopt);
    paused_while_iterating_ = true;
    return;
  }
  iterating_ = true;
  iterations_.fetch_add(1);
  // Events that come while this runs are this iteration's or the next wait's, not the thread's.
  const bool in_other_task = in_other_task_.exchange(false);
  // Work that is ready at once runs on in this iteration while no other main-thread task
  // waits for its turn; events that come later wake the main loop's wait.
  auto run_rounds = [this, mode]() mutable {
    tasks::MessageLoop* const main_loop = tasks::MessageLoop::Current();
    int rounds = 0;
    while (true) {
      uv_run(loop_, mode);
      if (mode == UV_RUN_ONCE) ReleasePumpPoll();
      mode = UV_RUN_NOWAIT;
      if (uv_loop_alive(loop_) == 0 || ++rounds >= kRoundsPerIteration ||
          uv_backend_timeout(loop_) != 0 || !ThreadIdle(main_loop)) {
        break;
      }
    }
  };
  if (!context_.IsEmpty()) {
    v8::Isolate* const isolate = v8::Isolate::GetCurrent();
    const v8::Locker locker(isolate);
    const v8::HandleScope handle_scope(isolate);
    const v8::Context::Scope context_scope(context_.Get(isolate));
    run_rounds();
  } else {
    run_rounds();
  }
  iterating_ = false;
  in_other_task_.store(in_other_task);
  paused_while_iterating_ = false;
  PostIdleCheckWhenDone();
  // When tasks are observed, DidRunTask sets the deadline after this and the microtasks run.
  if (!observing_tasks_) UpdateTimerDeadline();
}

void RuntimeIntegration::PostIdleCheckWhenDone() {
  if (uv_loop_alive(loop_) || !loop_idle_callback_ || idle_check_posted_ || !main_poster_) return;
  idle_check_posted_ = true;
  main_poster_->PostTask(tasks::SourceLocation::Current(),
                         tasks::BindRunOnce(&RuntimeIntegration::CheckLoopIdle, weak_this_));
}

void RuntimeIntegration::UpdateTimerDeadline() {
  // A nested loop inside an iteration keeps the watch paused; a deadline would wake it at once
  // for a timer that only the paused iteration can run.
  if (paused_while_iterating_) return;
  // A loop with nothing alive has a time-out of 0; waiting for an event instead keeps an
  // idle host from spinning.
  const int timeout_ms = uv_loop_alive(loop_) ? uv_backend_timeout(loop_) : -1;
  if (timeout_ms < 0) {
    backend_watch_.SetDeadline(std::nullopt);
  } else {
    backend_watch_.SetDeadline(tasks::TaskClock::now() + std::chrono::milliseconds(timeout_ms));
  }
}

void RuntimeIntegration::CheckLoopIdle() {
  idle_check_posted_ = false;
  if (uv_loop_alive(loop_) || environment_ == nullptr) return;
  {
    v8::Isolate* const isolate = v8::Isolate::GetCurrent();
    const v8::Locker locker(isolate);
    const v8::HandleScope handle_scope(isolate);
    const v8::Context::Scope context_scope(context_.Get(isolate));
    // A "beforeExit" listener may start new work, as in a plain runtime.
    if (node::EmitProcessBeforeExit(environment_).IsNothing()) return;
  }
  if (uv_loop_alive(loop_)) return;
  loop_idle_callback_.Run();
}

}  // namespace host
