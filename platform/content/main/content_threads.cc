#include "platform/content/main/content_threads.h"

#include <mutex>

#include "platform/content/main/content_main.h"
#include "platform/tasks/logging/check.h"
#include "platform/tasks/loop/task_thread.h"

namespace content {
namespace {

// Started by the first post after StartAll, so that a process that never posts to it pays
// for no thread.
struct IoThread {
  std::mutex lock;
  bool running = false;                       // Guarded by `lock`: from StartAll to StopAll.
  std::unique_ptr<tasks::TaskThread> thread;  // Guarded by `lock`; null until the first post.
};

IoThread& GetIoThread() {
  static IoThread* const io = new IoThread();
  return *io;
}

}  // namespace

bool ContentThreads::IsRunning(int identifier) {
  if (identifier != kIoThreadIdentifier) return false;
  IoThread& io = GetIoThread();
  const std::lock_guard guard(io.lock);
  return io.running;
}

bool ContentThreads::PostTask(int identifier, const tasks::SourceLocation& from,
                              tasks::RunOnceClosure task) {
  if (identifier != kIoThreadIdentifier) return false;
  IoThread& io = GetIoThread();
  std::shared_ptr<tasks::TaskPoster> poster;
  {
    const std::lock_guard guard(io.lock);
    if (!io.running) return false;
    if (!io.thread) {
      io.thread = std::make_unique<tasks::TaskThread>("io");
      io.thread->Start();
    }
    poster = io.thread->task_poster();
  }
  return poster->PostTask(from, std::move(task));
}

void ContentThreads::StartAll() {
  IoThread& io = GetIoThread();
  const std::lock_guard guard(io.lock);
  TASKS_CHECK(!io.running && !io.thread);
  io.running = true;
}

void ContentThreads::StopAll() {
  IoThread& io = GetIoThread();
  std::unique_ptr<tasks::TaskThread> thread;
  {
    const std::lock_guard guard(io.lock);
    io.running = false;
    thread = std::move(io.thread);
  }
  // Outside the lock: the thread's last tasks may post again, and find it stopped.
  if (thread) thread->Stop();
}

}  // namespace content
