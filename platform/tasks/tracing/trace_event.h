// TraceEvent: one event as the trace log recorded it, with copies of every text so that it
// stays readable after the add-event call. Plain value.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/tasks/tracing/trace_arguments.h"

namespace tasks {

struct TraceEvent {
  struct Argument {
    std::string name;
    TraceValueType type = TraceValueType::kInt;
    // The 64-bit value as given (for texts: their address at the time).
    std::uint64_t value = 0;
    // Texts and convertible values, formatted.
    std::string text;
  };

  static constexpr std::int64_t kNoDuration = -1;

  std::uint64_t handle = 0;
  char phase = 0;
  std::string category;
  std::string name;
  std::string scope;
  std::uint64_t id = 0;
  std::uint64_t bind_id = 0;
  int thread_id = 0;
  std::int64_t timestamp_us = 0;
  std::int64_t duration_us = kNoDuration;
  unsigned flags = 0;
  std::vector<Argument> arguments;
};

}  // namespace tasks
