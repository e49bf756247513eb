// PendingTask: a posted closure with where it was posted from and when it may run. Owned by
// the queue that holds it, then by the thread that runs it; task observers see it by const
// reference just before and just after the closure runs.
#pragma once

#include <chrono>
#include <cstdint>

#include "platform/tasks/callbacks/run_once_callback.h"
#include "platform/tasks/logging/source_location.h"

namespace tasks {

using TaskClock = std::chrono::steady_clock;
using TaskDelay = TaskClock::duration;

struct PendingTask {
  SourceLocation posted_from;
  RunOnceClosure task;
  TaskClock::time_point run_time;
  // Orders tasks that may run at the same time: the earlier post runs first.
  std::uint64_t sequence_number = 0;
};

}  // namespace tasks
