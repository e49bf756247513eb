// LockedInstanceRegistry: the process-wide set of the engine's trace-state observers, behind
// one slim lock. It listens to the trace log's enabled and disabled notifications and passes
// them on to every registered observer, under the lock (so an observer must not add or remove
// observers from inside them). An observer added while tracing is on is told at once. Created
// on first Get and never destroyed; any thread.
#pragma once

#include <v8-platform.h>

#include <unordered_set>

#include "platform/tasks/memory/slim_lock.h"
#include "platform/tasks/tracing/trace_enabled_observer.h"

namespace host {

class LockedInstanceRegistry final : public tasks::TraceEnabledObserver {
 public:
  using Observer = v8::TracingController::TraceStateObserver;

  // Use Get; public only for the lazy creation.
  LockedInstanceRegistry();
  LockedInstanceRegistry(const LockedInstanceRegistry&) = delete;
  LockedInstanceRegistry& operator=(const LockedInstanceRegistry&) = delete;
  ~LockedInstanceRegistry() override;

  [[nodiscard]] static LockedInstanceRegistry& Get();

  // An observer already registered stays once.
  void Add(Observer* observer);
  void Remove(Observer* observer);

  void OnTraceLogEnabled() override;
  void OnTraceLogDisabled() override;

 private:
  tasks::SlimLock lock_;
  std::unordered_set<Observer*> observers_;  // Guarded by lock_.
};

}  // namespace host
