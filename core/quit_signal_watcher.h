// QuitSignalWatcher: turns SIGINT and SIGTERM into a request to quit the application. It
// watches through the runtime's event loop, so the callback runs on the main thread inside a
// loop iteration; it does not keep the loop alive. Main thread only.
#pragma once

#include <uv.h>

#include "platform/tasks/repeatable_callback.h"

namespace host {

class QuitSignalWatcher {
 public:
  QuitSignalWatcher(uv_loop_t* loop, tasks::RepeatableClosure on_signal);
  QuitSignalWatcher(const QuitSignalWatcher&) = delete;
  QuitSignalWatcher& operator=(const QuitSignalWatcher&) = delete;
  // Closes the handles; the loop must run once more before it is freed.
  ~QuitSignalWatcher();

 private:
  static void OnSignal(uv_signal_t* handle, int signal_number);

  const tasks::RepeatableClosure on_signal_;
  // Heap-held so their memory outlives this object until the loop has closed them.
  uv_signal_t* interrupt_;
  uv_signal_t* terminate_;
};

}  // namespace host
