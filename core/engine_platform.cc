/*
 * Wraps the runtime's multi-isolate platform and passes each call on to it, adding one step of its
 * own: both RegisterIsolate overloads first give the calling thread an alternate signal stack. A
 * thread comes to own such a stack by registering an isolate, so registration has to happen on the
 * thread that will run the isolate. Apart from that thread-local stack, the one piece of state is
 * the wrapped platform, fixed at construction and used without a lock, so calls from several
 * threads rely on that platform's own locking.
 */
#include "core/engine_platform.h"

#include <utility>

#include "platform/crash/scoped_signal_stack.h"

namespace host {
namespace {

// The calling thread's signal stack, made on its first call and removed when the thread ends.
void GiveThreadSignalStack() { thread_local const crash::ScopedSignalStack stack; }

}  // namespace

// Takes sole ownership. The pointer must not be null, because the forwarding methods use it
// unchecked.
EnginePlatform::EnginePlatform(std::unique_ptr<node::MultiIsolatePlatform> platform)
    : platform_(std::move(platform)) {}

EnginePlatform::~EnginePlatform() = default;

bool EnginePlatform::FlushForegroundTasks(v8::Isolate* isolate) {
  return platform_->FlushForegroundTasks(isolate);
}

void EnginePlatform::DrainTasks(v8::Isolate* isolate) { platform_->DrainTasks(isolate); }

// A worker thread registers its isolate first thing, on itself.
void EnginePlatform::RegisterIsolate(v8::Isolate* isolate, struct uv_loop_s* loop) {
  // Comes before the forwarding call, so the stack is in place before the runtime learns of the
  // isolate. A second registration on the same thread finds the thread-local already made and adds
  // nothing.
  GiveThreadSignalStack();
  platform_->RegisterIsolate(isolate, loop);
}

void EnginePlatform::RegisterIsolate(v8::Isolate* isolate,
                                     node::IsolatePlatformDelegate* delegate) {
  GiveThreadSignalStack();
  platform_->RegisterIsolate(isolate, delegate);
}

// The signal stack stays: it belongs to the thread, which can still overflow while it tears down
// after its isolate is gone.
void EnginePlatform::UnregisterIsolate(v8::Isolate* isolate) {
  platform_->UnregisterIsolate(isolate);
}

void EnginePlatform::AddIsolateFinishedCallback(v8::Isolate* isolate, void (*callback)(void*),
                                                void* data) {
  platform_->AddIsolateFinishedCallback(isolate, callback, data);
}

v8::PageAllocator* EnginePlatform::GetPageAllocator() { return platform_->GetPageAllocator(); }

// v8::Platform has a default body for some methods, this one included. Without the override the
// engine would get that default and not the wrapped platform's answer.
v8::ZoneBackingAllocator* EnginePlatform::GetZoneBackingAllocator() {
  return platform_->GetZoneBackingAllocator();
}

void EnginePlatform::OnCriticalMemoryPressure() { platform_->OnCriticalMemoryPressure(); }

bool EnginePlatform::OnCriticalMemoryPressure(size_t length) {
  return platform_->OnCriticalMemoryPressure(length);
}

int EnginePlatform::NumberOfWorkerThreads() { return platform_->NumberOfWorkerThreads(); }

std::shared_ptr<v8::TaskRunner> EnginePlatform::GetForegroundTaskRunner(v8::Isolate* isolate) {
  return platform_->GetForegroundTaskRunner(isolate);
}

void EnginePlatform::CallOnWorkerThread(std::unique_ptr<v8::Task> task) {
  platform_->CallOnWorkerThread(std::move(task));
}

void EnginePlatform::CallBlockingTaskOnWorkerThread(std::unique_ptr<v8::Task> task) {
  platform_->CallBlockingTaskOnWorkerThread(std::move(task));
}

void EnginePlatform::CallLowPriorityTaskOnWorkerThread(std::unique_ptr<v8::Task> task) {
  platform_->CallLowPriorityTaskOnWorkerThread(std::move(task));
}

void EnginePlatform::CallDelayedOnWorkerThread(std::unique_ptr<v8::Task> task,
                                               double delay_in_seconds) {
  platform_->CallDelayedOnWorkerThread(std::move(task), delay_in_seconds);
}

bool EnginePlatform::IdleTasksEnabled(v8::Isolate* isolate) {
  return platform_->IdleTasksEnabled(isolate);
}

std::unique_ptr<v8::JobHandle> EnginePlatform::PostJob(v8::TaskPriority priority,
                                                       std::unique_ptr<v8::JobTask> job_task) {
  return platform_->PostJob(priority, std::move(job_task));
}

// Seconds from a fixed point, for measuring intervals; CurrentClockTimeMillis gives wall-clock
// milliseconds instead, so the two must not be mixed.
double EnginePlatform::MonotonicallyIncreasingTime() {
  return platform_->MonotonicallyIncreasingTime();
}

double EnginePlatform::CurrentClockTimeMillis() { return platform_->CurrentClockTimeMillis(); }

v8::Platform::StackTracePrinter EnginePlatform::GetStackTracePrinter() {
  return platform_->GetStackTracePrinter();
}

v8::TracingController* EnginePlatform::GetTracingController() {
  return platform_->GetTracingController();
}

void EnginePlatform::DumpWithoutCrashing() { platform_->DumpWithoutCrashing(); }

v8::HighAllocationThroughputObserver* EnginePlatform::GetHighAllocationThroughputObserver() {
  return platform_->GetHighAllocationThroughputObserver();
}

}  // namespace host
