/*
 * Passes the trace log's on and off notices to a locked list of engine observers. The registry is
 * created by the first Get and subscribes itself to the log in its constructor.
 */
#include "core/locked_instance_registry.h"

#include "platform/tasks/memory/lazy_object.h"
#include "platform/tasks/memory/slim_lock_guard.h"
#include "platform/tasks/tracing/trace_log.h"

namespace host {

namespace {

tasks::LazyObject<LockedInstanceRegistry> g_registry;

}  // namespace

LockedInstanceRegistry::LockedInstanceRegistry() {
  observers_.max_load_factor(1.0f);
  tasks::TraceLog::GetInstance().AddEnabledStateObserver(this);
}

LockedInstanceRegistry::~LockedInstanceRegistry() {
  tasks::TraceLog::GetInstance().RemoveEnabledStateObserver(this);
}

LockedInstanceRegistry& LockedInstanceRegistry::Get() { return g_registry.Get(); }

void LockedInstanceRegistry::Add(Observer* observer) {
  {
    const tasks::SlimLockGuard guard(lock_);
    observers_.insert(observer);
  }
  // Told outside the lock, so that it may register further observers.
  if (tasks::TraceLog::GetInstance().IsEnabled()) observer->OnTraceEnabled();
}

void LockedInstanceRegistry::Remove(Observer* observer) {
  // Waits for a notice in progress, since both notice loops hold this lock; once this returns,
  // they no longer reach the observer.
  const tasks::SlimLockGuard guard(lock_);
  observers_.erase(observer);
}

void LockedInstanceRegistry::OnTraceLogEnabled() {
  const tasks::SlimLockGuard guard(lock_);
  for (Observer* observer : observers_) observer->OnTraceEnabled();
}

void LockedInstanceRegistry::OnTraceLogDisabled() {
  const tasks::SlimLockGuard guard(lock_);
  for (Observer* observer : observers_) observer->OnTraceDisabled();
}

}  // namespace host
