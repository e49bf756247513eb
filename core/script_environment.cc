#include "core/script_environment.h"

#include <signal.h>

#include <memory>
#include <string>

#include "binding/cleaned_up_at_exit.h"
#include "core/engine_array_buffer_allocator.h"
#include "core/engine_platform.h"
#include "core/engine_tracing_controller.h"
#include "platform/crash/crash_handler.h"
#include "platform/tasks/logging/check.h"
#include "platform/tasks/logging/log_message.h"
#include "platform/tasks/loop/current_thread.h"
#include "platform/tasks/loop/message_loop.h"
#include "platform/tasks/pool/worker_count.h"
#include "platform/tasks/strings/command_line.h"

// The engine's, from v8-wasm-trap-handler-posix.h, which Node 18's headers leave out; the
// runtime library exports it.
namespace v8 {
bool TryHandleWebAssemblyTrapPosix(int sig_code, siginfo_t* info, void* context);
}  // namespace v8

namespace host {

namespace {

using v8::Local;

// Written on the main thread at creation and teardown only, read anywhere without a lock.
v8::Isolate* g_isolate = nullptr;

// Kept by the engine for the process's life.
EngineArrayBufferAllocator* g_allocator = nullptr;

// From the first environment's creation until DisposeEngine.
node::MultiIsolatePlatform* g_platform = nullptr;

// The engine's own workers: half the cores, between 2 and 4 (the runtime's own default is 4).
// More only wake more threads for each collection; start-up and busy loops were slower with 7.
constexpr tasks::WorkerCountParams kWorkerCountParams{
    .min = 2, .max = 4, .cores_multiplier = 0.5, .offset = 0};

// Locked access (the lock is held for the environment's life), microtasks run explicitly by
// the runtime, Atomics.wait allowed on the main thread, no stacks captured for uncaught errors.
constexpr script::IsolateModes kIsolateModes{
    .access = script::IsolateModes::kUseLocker,
    .microtasks_policy = static_cast<uint32_t>(v8::MicrotasksPolicy::kExplicit),
    .allow_atomics_wait = 1,
    .capture_stack_for_uncaught_exceptions = 0};

}  // namespace

v8::Isolate* ScriptEnvironment::GetIsolate() {
  TASKS_CHECK(g_isolate != nullptr && "no script environment exists");
  return g_isolate;
}

v8::Isolate* ScriptEnvironment::CreateIsolate(uv_loop_t* event_loop) {
  TASKS_CHECK(g_isolate == nullptr && "one script environment per process");
  const std::string flags =
      tasks::CommandLine::ForCurrentProcess().GetSwitchValue(kEngineFlagsSwitch);
  if (!flags.empty()) v8::V8::SetFlagsFromString(flags.data(), flags.size());

  // The runtime's own trace events and the engine's (through the platform) both go here.
  auto* const tracing_controller = new EngineTracingController();
  node::SetTracingController(tracing_controller);
  platform_ = new EnginePlatform(node::MultiIsolatePlatform::Create(
      tasks::ComputeWorkerCount(kWorkerCountParams, 0), tracing_controller));
  v8::V8::InitializePlatform(platform_);
  g_platform = platform_;
  // WebAssembly memory accesses are checked by fault, as the runtime does when it runs alone.
  // The crash handler owns the fault signals and asks the engine first whether a fault is such
  // a trap: the engine's own handler would sit in front of it without a signal stack and fault
  // again on an overflowed stack. Without the crash handler the engine installs its own.
  crash::SetFaultFilter(&v8::TryHandleWebAssemblyTrapPosix);
  [[maybe_unused]] const bool traps =
      v8::V8::EnableWebAssemblyTrapHandler(!crash::IsCrashHandlerInstalled());
  v8::V8::Initialize();

  g_allocator = new EngineArrayBufferAllocator();
  v8::Isolate* const isolate = v8::Isolate::Allocate();
  platform_->RegisterIsolate(isolate, event_loop);
  g_isolate = isolate;
  return isolate;
}

ScriptEnvironment::ScriptEnvironment(uv_loop_t* event_loop)
    : isolate_(CreateIsolate(event_loop)),
      isolate_holder_(tasks::CurrentThread::GetTaskPoster(), kIsolateModes, isolate_, g_allocator),
      engine_lock_(isolate_) {
  node::SetIsolateUpForNode(isolate_);
  isolate_->Enter();
  const v8::HandleScope handle_scope(isolate_);
  const Local<v8::Context> context = node::NewContext(isolate_);
  if (context.IsEmpty()) return;
  context_.Reset(isolate_, context);
  context->Enter();
}

ScriptEnvironment::~ScriptEnvironment() {
  platform_->DrainTasks(isolate_);
  {
    const v8::Locker locker(isolate_);
    const v8::HandleScope handle_scope(isolate_);
    if (!context_.IsEmpty()) context_.Get(isolate_)->Exit();
  }
  isolate_->Exit();
  g_isolate = nullptr;
  platform_->UnregisterIsolate(isolate_);
  microtasks_runner_.reset();
  context_.Reset();
  // The members end the rest: the engine lock is released, then the holder disposes the
  // isolate.
}

void ScriptEnvironment::DisposeEngine() {
  if (g_platform == nullptr || g_isolate != nullptr) return;
  v8::V8::Dispose();
  v8::V8::DisposePlatform();
  // Joins the engine's worker threads.
  delete g_platform;
  g_platform = nullptr;
}

void ScriptEnvironment::StartMicrotasksRunner() {
  tasks::MessageLoop* const loop = tasks::MessageLoop::Current();
  TASKS_CHECK(loop != nullptr);
  if (microtasks_runner_) loop->RemoveTaskObserver(microtasks_runner_.get());
  microtasks_runner_ = std::make_unique<MicrotasksRunner>(isolate_);
  loop->AddTaskObserver(microtasks_runner_.get());
}

void ScriptEnvironment::StopMicrotasksRunner() {
  {
    const v8::Locker locker(isolate_);
    const v8::HandleScope handle_scope(isolate_);
    const std::size_t deleted = CleanedUpAtExit::DoCleanup();
    TASKS_LOG(kInfo) << "exit clean-up deleted " << deleted << " objects";
  }
  tasks::MessageLoop* const loop = tasks::MessageLoop::Current();
  if (microtasks_runner_ && loop != nullptr) loop->RemoveTaskObserver(microtasks_runner_.get());
}

}  // namespace host
