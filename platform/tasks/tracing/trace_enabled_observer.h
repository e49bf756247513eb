// TraceEnabledObserver: told when the trace log starts and stops recording. Registered with
// TraceLog::AddEnabledStateObserver, not owned; remove it before destroying it. It is called
// on the thread that enables or disables tracing, never while the trace log holds its lock,
// so it may call back into the log.
#pragma once

namespace tasks {

class TraceEnabledObserver {
 public:
  virtual void OnTraceLogEnabled() = 0;
  virtual void OnTraceLogDisabled() = 0;

 protected:
  virtual ~TraceEnabledObserver() = default;
};

}  // namespace tasks
