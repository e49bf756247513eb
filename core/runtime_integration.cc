#include "core/runtime_integration.h"

#include <node.h>
#include <node_version.h>

#include "binding/builtin_modules.h"
#include "common/crash_annotations.h"
#include "platform/tasks/bind.h"
#include "platform/tasks/check.h"
#include "platform/tasks/current_thread.h"
#include "platform/tasks/message_loop.h"

namespace host {
namespace {

using v8::Local;

constexpr int kRoundsPerIteration = 32;
// A thread-pool round trip (a file operation) ends within this on an idle machine; waking the
// event-loop thread and then the main thread costs about as much again.
constexpr std::chrono::microseconds kEventSpin{40};

bool MainThreadIdle() {
  tasks::MessageLoop* const loop = tasks::MessageLoop::Current();
  return loop == nullptr || loop->IsIdle();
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
  return node::CreateEnvironment(isolate_data, context, initialization_->args(),
                                 initialization_->exec_args());
}

void RuntimeIntegration::StartEventLoopThread() {
  TASKS_CHECK(!embed_thread_.joinable());
  uv_sem_init(&embed_semaphore_, 0);
  embed_semaphore_open_ = true;
  embed_closed_ = false;
  embed_thread_ = std::thread([this] { EmbedThreadRunner(); });
}

void RuntimeIntegration::StartEventLoopPolling() {
  main_poster_ = tasks::CurrentThread::GetTaskPoster();
  if (!observing_tasks_ && tasks::MessageLoop::Current() != nullptr) {
    tasks::MessageLoop::Current()->AddTaskObserver(this);
    observing_tasks_ = true;
  }
  RunIteration();
  // That one ran outside a task; the next task is not an iteration.
  in_own_iteration_ = false;
}

void RuntimeIntegration::StopEventLoopThread() {
  if (observing_tasks_) {
    if (tasks::MessageLoop::Current() != nullptr) {
      tasks::MessageLoop::Current()->RemoveTaskObserver(this);
    }
    observing_tasks_ = false;
  }
  if (embed_thread_.joinable()) {
    embed_closed_ = true;
    uv_sem_post(&embed_semaphore_);
    WakeUpEmbedThread();
    embed_thread_.join();
  }
  if (embed_semaphore_open_) {
    uv_sem_destroy(&embed_semaphore_);
    embed_semaphore_open_ = false;
  }
}

void RuntimeIntegration::SetLoopIdleCallback(tasks::RepeatableClosure callback) {
  loop_idle_callback_ = std::move(callback);
}

void RuntimeIntegration::WillRunTask(const tasks::PendingTask& /*task*/) {}

void RuntimeIntegration::DidRunTask(const tasks::PendingTask& /*task*/) {
  if (in_own_iteration_) {
    in_own_iteration_ = false;
    return;
  }
  WakeUpEmbedThread();
}

void RuntimeIntegration::EmbedThreadRunner() {
  for (;;) {
    uv_sem_wait(&embed_semaphore_);
    if (embed_closed_) return;
    PollEvents(poll_timeout_ms_);
    if (embed_closed_) return;
    PostIteration();
  }
}

void RuntimeIntegration::PostIteration() {
  main_poster_->PostTask(tasks::SourceLocation::Current(),
                         tasks::BindRunOnce(&RuntimeIntegration::RunIteration, weak_this_));
}

void RuntimeIntegration::RunIteration() {
  in_own_iteration_ = true;
  if (handed_off_at_) {
    last_wait_short_ = std::chrono::steady_clock::now() - *handed_off_at_ < kEventSpin;
    handed_off_at_.reset();
  }
  if (!context_.IsEmpty()) {
    v8::Isolate* const isolate = v8::Isolate::GetCurrent();
    const v8::Locker locker(isolate);
    const v8::HandleScope handle_scope(isolate);
    const v8::Context::Scope context_scope(context_.Get(isolate));
    // Ready work runs on in this task while no other main-thread task waits for its turn.
    int rounds = 0;
    while (uv_run(loop_, UV_RUN_NOWAIT) != 0 && ++rounds < kRoundsPerIteration && WorkReady() &&
           MainThreadIdle()) {
    }
  } else {
    uv_run(loop_, UV_RUN_NOWAIT);
  }
  if (!uv_loop_alive(loop_) && loop_idle_callback_ && !idle_check_posted_) {
    idle_check_posted_ = true;
    main_poster_->PostTask(tasks::SourceLocation::Current(),
                           tasks::BindRunOnce(&RuntimeIntegration::CheckLoopIdle, weak_this_));
  }
  const bool alive = uv_loop_alive(loop_);
  const int timeout_ms = alive ? uv_backend_timeout(loop_) : -1;
  // Work that is ready now (immediates, pending callbacks, events already signalled) needs no
  // wait and no trip through the thread: the next iteration follows as a main-thread task of
  // its own, so other tasks still get their turn.
  if (alive && main_poster_ && embed_semaphore_open_ &&
      (timeout_ms == 0 || EventsReady() || AwaitEventsBriefly())) {
    PostIteration();
    return;
  }
  // A loop with nothing alive has a time-out of 0; waiting for a wake-up instead keeps an
  // idle host from spinning.
  poll_timeout_ms_ = timeout_ms;
  if (embed_semaphore_open_) {
    handed_off_at_ = std::chrono::steady_clock::now();
    uv_sem_post(&embed_semaphore_);
  }
}

bool RuntimeIntegration::WorkReady() { return uv_backend_timeout(loop_) == 0 || EventsReady(); }

bool RuntimeIntegration::AwaitEventsBriefly() {
  // Only work that has just come back quickly is worth the CPU; longer waits (timers, network
  // peers, an idle host) go to the thread at once.
  if (!last_wait_short_) return false;
  const auto until = std::chrono::steady_clock::now() + kEventSpin;
  do {
    if (EventsReady()) return true;
  } while (MainThreadIdle() && std::chrono::steady_clock::now() < until);
  return false;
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
