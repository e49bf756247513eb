// ContentThreads: the content engine's own threads of the main process (the I/O thread,
// identifier 1), which run from ContentMain's StartAll to its StopAll; the system thread
// itself starts with the first post. Posting may happen from any thread; a post to a thread
// that is not running returns false and drops the task.
#pragma once

#include <memory>

#include "platform/tasks/callbacks/run_once_callback.h"
#include "platform/tasks/logging/source_location.h"
#include "platform/tasks/loop/task_poster.h"

namespace content {

class ContentThreads {
 public:
  // True while the thread with `identifier` runs tasks.
  [[nodiscard]] static bool IsRunning(int identifier);
  static bool PostTask(int identifier, const tasks::SourceLocation& from,
                       tasks::RunOnceClosure task);

  // ContentMain only, on the main thread: start the threads, and stop and join them.
  static void StartAll();
  static void StopAll();
};

}  // namespace content
