// MicrotasksRunner: a task observer of the main thread's message loop that, after every task,
// runs the script microtasks and the runtime's tick queue by opening and closing a runtime
// callback scope. Owned by the ScriptEnvironment; the isolate's runtime environment must exist
// while it observes tasks. Main thread only.
#pragma once

#include <v8.h>

#include "platform/tasks/loop/pending_task.h"
#include "platform/tasks/loop/task_observer.h"

namespace host {

class MicrotasksRunner final : public tasks::TaskObserver {
 public:
  explicit MicrotasksRunner(v8::Isolate* isolate) : isolate_(isolate) {}
  MicrotasksRunner(const MicrotasksRunner&) = delete;
  MicrotasksRunner& operator=(const MicrotasksRunner&) = delete;
  ~MicrotasksRunner() override = default;

  void WillRunTask(const tasks::PendingTask& task) override;
  void DidRunTask(const tasks::PendingTask& task) override;

 private:
  v8::Isolate* const isolate_;
};

}  // namespace host
