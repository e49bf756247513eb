// EngineTracingController: the tracing controller handed to the engine's platform and to the
// runtime, which forwards every trace event to the process's trace log and keeps the engine's
// trace-state observers in the LockedInstanceRegistry. Created once by the ScriptEnvironment
// and never destroyed; any thread.
#pragma once

#include <v8-platform.h>

#include <cstdint>
#include <memory>

namespace host {

class EngineTracingController final : public v8::TracingController {
 public:
  EngineTracingController() = default;
  EngineTracingController(const EngineTracingController&) = delete;
  EngineTracingController& operator=(const EngineTracingController&) = delete;

  const uint8_t* GetCategoryGroupEnabled(const char* name) override;
  // Arguments beyond the trace log's maximum are dropped; convertible ones within it are taken
  // from the caller's array (its slot becomes null), the others stay with the caller.
  uint64_t AddTraceEvent(char phase, const uint8_t* category_enabled_flag, const char* name,
                         const char* scope, uint64_t id, uint64_t bind_id, int32_t num_args,
                         const char** arg_names, const uint8_t* arg_types,
                         const uint64_t* arg_values,
                         std::unique_ptr<v8::ConvertableToTraceFormat>* arg_convertables,
                         unsigned int flags) override;
  uint64_t AddTraceEventWithTimestamp(
      char phase, const uint8_t* category_enabled_flag, const char* name, const char* scope,
      uint64_t id, uint64_t bind_id, int32_t num_args, const char** arg_names,
      const uint8_t* arg_types, const uint64_t* arg_values,
      std::unique_ptr<v8::ConvertableToTraceFormat>* arg_convertables, unsigned int flags,
      int64_t timestamp) override;
  void UpdateTraceEventDuration(const uint8_t* category_enabled_flag, const char* name,
                                uint64_t handle) override;
  void AddTraceStateObserver(TraceStateObserver* observer) override;
  void RemoveTraceStateObserver(TraceStateObserver* observer) override;

  // Microseconds of the runtime's high-resolution clock.
  [[nodiscard]] static int64_t CurrentTimestampMicroseconds();
};

}  // namespace host
