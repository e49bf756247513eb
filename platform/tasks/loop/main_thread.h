// MainThread: which thread is the main one (thread identifier 0) and how to post to it. The
// process marks its main thread once, early, with MarkCurrentThread; the MessageLoop built on
// that thread becomes the main thread's poster until it is destroyed. All functions may be
// called from any thread.
#pragma once

#include <memory>

#include "platform/tasks/callbacks/run_once_callback.h"
#include "platform/tasks/logging/source_location.h"
#include "platform/tasks/loop/pending_task.h"
#include "platform/tasks/loop/task_poster.h"

namespace tasks {

class MainThread {
 public:
  static constexpr int kIdentifier = 0;

  // Marking again from the same thread does nothing; marking another thread is an error.
  static void MarkCurrentThread();
  [[nodiscard]] static bool IsCurrent();

  // The main thread's poster, or null while the main thread has no message loop.
  [[nodiscard]] static std::shared_ptr<TaskPoster> GetTaskPoster();
  // False (the task is destroyed here) while the main thread has no message loop.
  static bool PostTask(const SourceLocation& from, RunOnceClosure task);
  static bool PostDelayedTask(const SourceLocation& from, RunOnceClosure task, TaskDelay delay);

 private:
  friend class MessageLoop;
  static void SetTaskPoster(std::shared_ptr<TaskPoster> poster);
};

}  // namespace tasks
