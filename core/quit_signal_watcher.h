// QuitSignalWatcher: turns SIGINT and SIGTERM into a request to quit the application.
// InstallHandlers, called first thing in the process, takes both signals from then on: the
// first one is kept until a watcher runs its callback on the main thread, inside an iteration
// of the runtime's event loop, so that a signal that comes before the loop runs (or while
// the main script's top level runs) is acted on as soon as it does. A second signal that comes
// while that quit is still pending ends the process at once with 128 + the signal's number:
// nothing else can stop a main thread that is stuck. A script that listens for one of the
// signals itself takes that signal over, as in a plain runtime.
//
// The watcher does not keep the loop alive. Main thread only.
#pragma once

#include <uv.h>

#include "platform/tasks/callbacks/repeatable_callback.h"

namespace host {

class QuitSignalWatcher {
 public:
  // Best first thing in main, before any other thread exists; also unblocks both signals.
  // Later calls, and the watcher's own, do nothing once the handlers are in.
  static void InstallHandlers();

  // `on_signal` asks to quit and tells whether the quit is under way; when it is not (the
  // application turned it down), the next signal is a first one again.
  QuitSignalWatcher(uv_loop_t* loop, tasks::RepeatableCallback<bool()> on_signal);
  QuitSignalWatcher(const QuitSignalWatcher&) = delete;
  QuitSignalWatcher& operator=(const QuitSignalWatcher&) = delete;
  // Closes the handle; the loop must run once more before it is freed.
  ~QuitSignalWatcher();

 private:
  static void OnSignalled(uv_poll_t* handle, int status, int events);

  const tasks::RepeatableCallback<bool()> on_signal_;
  // Heap-held so that its memory outlives this object until the loop has closed it.
  uv_poll_t* poll_;
};

}  // namespace host
