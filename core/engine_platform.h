// EnginePlatform: the runtime's own multi-isolate platform, with one addition: every thread that
// registers an isolate (the main thread and each worker thread the runtime starts for scripts)
// gets an alternate signal stack for its life, so that the crash handler still runs and writes
// its report when the fault is an overflow of that thread's own stack. Everything else goes to
// the runtime's platform unchanged.
//
// Called by the engine and the runtime from any thread, as their platform; it owns the
// runtime's platform.
#pragma once

#include <node.h>
#include <v8-platform.h>

#include <memory>

namespace host {

class EnginePlatform final : public node::MultiIsolatePlatform {
 public:
  explicit EnginePlatform(std::unique_ptr<node::MultiIsolatePlatform> platform);
  EnginePlatform(const EnginePlatform&) = delete;
  EnginePlatform& operator=(const EnginePlatform&) = delete;
  ~EnginePlatform() override;

  // node::MultiIsolatePlatform:
  bool FlushForegroundTasks(v8::Isolate* isolate) override;
  void DrainTasks(v8::Isolate* isolate) override;
  void RegisterIsolate(v8::Isolate* isolate, struct uv_loop_s* loop) override;
  void RegisterIsolate(v8::Isolate* isolate, node::IsolatePlatformDelegate* delegate) override;
  void UnregisterIsolate(v8::Isolate* isolate) override;
  void AddIsolateFinishedCallback(v8::Isolate* isolate, void (*callback)(void*),
                                  void* data) override;

  // v8::Platform:
  v8::PageAllocator* GetPageAllocator() override;
  v8::ZoneBackingAllocator* GetZoneBackingAllocator() override;
  void OnCriticalMemoryPressure() override;
  bool OnCriticalMemoryPressure(size_t length) override;
  int NumberOfWorkerThreads() override;
  std::shared_ptr<v8::TaskRunner> GetForegroundTaskRunner(v8::Isolate* isolate) override;
  void CallOnWorkerThread(std::unique_ptr<v8::Task> task) override;
  void CallBlockingTaskOnWorkerThread(std::unique_ptr<v8::Task> task) override;
  void CallLowPriorityTaskOnWorkerThread(std::unique_ptr<v8::Task> task) override;
  void CallDelayedOnWorkerThread(std::unique_ptr<v8::Task> task, double delay_in_seconds) override;
  bool IdleTasksEnabled(v8::Isolate* isolate) override;
  std::unique_ptr<v8::JobHandle> PostJob(v8::TaskPriority priority,
                                         std::unique_ptr<v8::JobTask> job_task) override;
  double MonotonicallyIncreasingTime() override;
  double CurrentClockTimeMillis() override;
  StackTracePrinter GetStackTracePrinter() override;
  v8::TracingController* GetTracingController() override;
  void DumpWithoutCrashing() override;
  v8::HighAllocationThroughputObserver* GetHighAllocationThroughputObserver() override;

 private:
  const std::unique_ptr<node::MultiIsolatePlatform> platform_;
};

}  // namespace host
