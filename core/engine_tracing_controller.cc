/*
 * Translates the engine's tracing interface into calls on the process's trace log. An event's
 * parallel argument arrays are first packed by MakeArguments into one TraceArguments object, which
 * is then passed to the log with the other fields unchanged. Observers take another path: they go
 * into the LockedInstanceRegistry, which listens to the log and tells them when tracing starts or
 * stops. The controller has no state of its own.
 */
#include "core/engine_tracing_controller.h"

#include <uv.h>

#include <algorithm>
#include <cstddef>

#include "core/convertible_trace_argument.h"
#include "core/locked_instance_registry.h"
#include "platform/tasks/tracing/trace_arguments.h"
#include "platform/tasks/tracing/trace_log.h"

namespace host {

namespace {

tasks::TraceArguments MakeArguments(int32_t num_args, const char** arg_names,
                                    const uint8_t* arg_types, const uint64_t* arg_values,
                                    std::unique_ptr<v8::ConvertableToTraceFormat>* convertables) {
  tasks::TraceArguments arguments;
  // Negative counts are raised to 0 before the cast, since -1 as a size_t would be huge and the
  // upper limit would then let the loop read arrays that hold nothing.
  const std::size_t count =
      std::min(static_cast<std::size_t>(std::max(num_args, 0)), tasks::kMaxTraceArguments);
  for (std::size_t i = 0; i < count; ++i) {
    const auto type = static_cast<tasks::TraceValueType>(arg_types[i]);
    // A convertible argument lives in the convertables array and its arg_values slot is not read.
    // That array is touched for this type only, so it may be null when no argument is convertible.
    if (type == tasks::TraceValueType::kConvertible) {
      arguments.AddConvertible(
          arg_names[i], std::make_unique<ConvertibleTraceArgument>(std::move(convertables[i])));
    } else {
      arguments.Add(arg_names[i], type, arg_values[i]);
    }
  }
  return arguments;
}

}  // namespace

// The engine's trace macros keep this pointer and read the flag through it on later events, so it
// has to stay valid after the call.
const uint8_t* EngineTracingController::GetCategoryGroupEnabled(const char* name) {
  return tasks::TraceLog::GetInstance().GetCategoryEnabledFlag(name);
}

uint64_t EngineTracingController::AddTraceEvent(
    char phase, const uint8_t* category_enabled_flag, const char* name, const char* scope,
    uint64_t id, uint64_t bind_id, int32_t num_args, const char** arg_names,
    const uint8_t* arg_types, const uint64_t* arg_values,
    std::unique_ptr<v8::ConvertableToTraceFormat>* arg_convertables, unsigned int flags) {
  const tasks::TraceArguments arguments =
      MakeArguments(num_args, arg_names, arg_types, arg_values, arg_convertables);
  return tasks::TraceLog::GetInstance().AddTraceEvent(phase, category_enabled_flag, name, scope, id,
                                                      bind_id, arguments, flags);
}

uint64_t EngineTracingController::AddTraceEventWithTimestamp(
    char phase, const uint8_t* category_enabled_flag, const char* name, const char* scope,
    uint64_t id, uint64_t bind_id, int32_t num_args, const char** arg_names,
    const uint8_t* arg_types, const uint64_t* arg_values,
    std::unique_ptr<v8::ConvertableToTraceFormat>* arg_convertables, unsigned int flags,
    int64_t timestamp) {
  const tasks::TraceArguments arguments =
      MakeArguments(num_args, arg_names, arg_types, arg_values, arg_convertables);
  // This form of the log's call also wants a thread id, so the calling thread's is supplied beside
  // the caller's timestamp.
  return tasks::TraceLog::GetInstance().AddTraceEventWithThreadAndTimestamp(
      phase, category_enabled_flag, name, scope, id, bind_id, tasks::TraceLog::CurrentThreadId(),
      timestamp, arguments, flags);
}

void EngineTracingController::UpdateTraceEventDuration(const uint8_t* category_enabled_flag,
                                                       const char* name, uint64_t handle) {
  tasks::TraceLog::GetInstance().UpdateTraceEventDuration(category_enabled_flag, name, handle);
}

void EngineTracingController::AddTraceStateObserver(TraceStateObserver* observer) {
  LockedInstanceRegistry::Get().Add(observer);
}

void EngineTracingController::RemoveTraceStateObserver(TraceStateObserver* observer) {
  LockedInstanceRegistry::Get().Remove(observer);
}

int64_t EngineTracingController::CurrentTimestampMicroseconds() {
  // uv_hrtime counts nanoseconds from an arbitrary point, so 1,234,567 ns becomes 1234 and the
  // result is good for intervals, not dates.
  return static_cast<int64_t>(uv_hrtime()) / 1000;
}

}  // namespace host
